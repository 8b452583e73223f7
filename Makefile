# QIRO Folira: `make run` starts the application, `make test` runs every test.
# Both install what they need first (Debian 12, as root).

BUILD   := build
APT_PACKAGES := build-essential cmake pkg-config ninja-build \
  libwebkit2gtk-4.1-dev libgtk-3-dev nlohmann-json3-dev libbrotli-dev \
  libgtest-dev webkit2gtk-driver xvfb xauth dbus-x11 xdotool imagemagick \
  librsvg2-bin libreoffice-writer-nogui pandoc fonts-liberation2
STAMP   := $(BUILD)/.stamps

.PHONY: all run test deps ui host test-host test-ui test-e2e bench clean

all: host

$(STAMP)/apt: Makefile
	@mkdir -p $(STAMP)
	@missing=$$(for p in $(APT_PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	command -v node >/dev/null || missing="$$missing nodejs"; \
	command -v npm >/dev/null || missing="$$missing npm"; \
	if [ -n "$$missing" ]; then \
	  echo "installing: $$missing"; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi
	@touch $@

$(STAMP)/npm: package.json package-lock.json | $(STAMP)/apt
	npm ci --no-audit --no-fund
	@touch $@

deps: $(STAMP)/apt $(STAMP)/npm

ui: deps
	npx tsc --noEmit -p .
	npx vite build

host: ui
	cmake -S host -B $(BUILD) -G Ninja -DFOLIRA_UI_DIST=$(CURDIR)/dist
	cmake --build $(BUILD)

run: host
	./$(BUILD)/qiro-folira

test-host: host
	ctest --test-dir $(BUILD) --output-on-failure -j$$(nproc)

test-ui: deps
	npx vitest run

test-e2e: host
	dbus-run-session -- node --test --test-concurrency=1 tests/e2e/

test: test-host test-ui test-e2e

bench: host
	dbus-run-session -- node bench/run.mjs

clean:
	rm -rf $(BUILD) dist
