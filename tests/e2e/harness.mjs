// Drives the real executable in a real window: Xvfb for the display,
// WebKitWebDriver for the browser view, a fresh set of per-user folders for
// every launch.

import { spawn, spawnSync } from 'node:child_process';
import { after } from 'node:test';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { By, Capabilities, WebDriver } from 'selenium-webdriver';
import { Executor, HttpClient } from 'selenium-webdriver/http/index.js';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const AUTOMATION_BINARY = join(root, 'build', 'qiro-folira-automation');
export const PRODUCT_BINARY = join(root, 'build', 'qiro-folira');
export const IDENTIFIER = 'app.qirokelvane.qirofolira';
export const VERSION = JSON.parse(readFileSync(join(root, 'package.json'), 'utf8')).version;

/** Every process the harness starts and that still runs; what a failed test left running ends with the file's tests. */
const started = new Set();

function track(child) {
  started.add(child);
  child.once('exit', () => started.delete(child));
  return child;
}

/** Ends a process at once and lets go of its pipes, so that nothing of it keeps the test process alive. */
function endNow(child) {
  try {
    child.kill('SIGKILL');
  } catch {
    /* already gone */
  }
  for (const stream of child.stdio ?? []) stream?.destroy();
}

after(() => {
  for (const child of started) {
    for (const pid of childrenOf(child.pid)) killProcess(pid);
    endNow(child);
  }
});

function killProcess(pid) {
  try {
    process.kill(pid, 'SIGKILL');
  } catch {
    /* already gone */
  }
}

/**
 * Asks a process the test started to end (SIGTERM), and kills it when it has not ended within `graceMs`; resolves
 * once it has ended, or fails when even the kill is not done within a bound. One that has ended already is left be.
 */
export async function endProcess(child, graceMs = 30000) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  child.kill('SIGTERM');
  if (await endedWithin(child, graceMs)) return;
  endNow(child);
  if (!(await endedWithin(child, 30000))) throw new Error(`process ${child.pid} did not end 30 s after it was killed`);
}

/** Waits for the process to end, at most `ms`; answers whether it has. */
async function endedWithin(child, ms) {
  for (const deadline = Date.now() + ms; child.exitCode === null && child.signalCode === null; await sleep(50)) {
    if (Date.now() > deadline) return false;
  }
  return true;
}

let display = process.env.FOLIRA_TEST_DISPLAY ?? null;
let xvfb = null;

/** One virtual screen per test process, started on first use. */
export async function ensureDisplay() {
  if (display) return display;
  xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  display = await new Promise((resolvePromise, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolvePromise(`:${text.trim()}`);
    });
    xvfb.on('exit', (code) => reject(new Error(`Xvfb exited with ${code}`)));
  });
  // The screen must not keep the test process alive once its tests are done.
  xvfb.stdio[3].destroy();
  xvfb.unref();
  process.on('exit', () => xvfb?.kill());
  return display;
}

export function freePort() {
  return new Promise((resolvePromise, reject) => {
    const server = createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolvePromise(port));
    });
  });
}

/**
 * A fresh home with the desktop's per-user folders inside it. With `defaultRenderer`, the view keeps
 * WebKit's default renderer (DMABUF), as users' windows do, instead of the shared-memory one.
 */
export function makeProfile({ defaultRenderer = false } = {}) {
  const home = mkdtempSync(join(tmpdir(), 'folira-e2e-'));
  const profile = {
    home,
    configDir: join(home, 'config', IDENTIFIER),
    dataDir: join(home, 'data', IDENTIFIER),
    env: {
      HOME: home,
      XDG_CONFIG_HOME: join(home, 'config'),
      XDG_DATA_HOME: join(home, 'data'),
      XDG_CACHE_HOME: join(home, 'cache'),
      // No accessibility bus or portal in the test session, and no shader cache left behind.
      NO_AT_BRIDGE: '1',
      MESA_SHADER_CACHE_DISABLE: 'true',
      GTK_A11Y: 'none',
      // The virtual screen has no GPU: WebKit's DMABUF renderer then paces no animation
      // frames at all (one in seconds), and everything that follows the page frame by frame
      // stalls. The shared-memory renderer paces them as a desktop does.
      WEBKIT_DISABLE_DMABUF_RENDERER: '1',
    },
    remove() {
      // The view's helper processes may still be writing for a moment after the exit;
      // a folder left in the temporary directory is no test failure.
      try {
        rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
      } catch {
        /* left for the system's temporary-file cleanup */
      }
    },
  };
  if (defaultRenderer) delete profile.env.WEBKIT_DISABLE_DMABUF_RENDERER;
  return profile;
}

/** Whether the process runs still (one that has ended but is not yet reaped does not). */
function isRunning(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat.slice(stat.lastIndexOf(')') + 2)[0] !== 'Z';
  } catch {
    return false;
  }
}

function sleep(ms) {
  return new Promise((r) => setTimeout(r, ms));
}

async function waitForPort(port, child, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    if (child.exitCode !== null) throw new Error(`WebKitWebDriver exited with ${child.exitCode}`);
    try {
      const response = await fetch(`http://127.0.0.1:${port}/status`);
      if (response.ok) return;
    } catch {
      /* not listening yet */
    }
    await sleep(100);
  }
  throw new Error('WebKitWebDriver did not start');
}

function startDriver(port, env, extraArgs = []) {
  const driver = track(
    spawn('WebKitWebDriver', [`--port=${port}`, ...extraArgs], {
      env: { ...process.env, ...env },
      stdio: ['ignore', 'ignore', 'pipe'],
    }),
  );
  let log = '';
  driver.stderr.on('data', (chunk) => (log += chunk));
  driver.log = () => log;
  return driver;
}

/** How long a program asked to close may take to end before the wait gives up; far beyond any normal exit. */
export const EXIT_TIMEOUT_MS = 120000;

/** The ids of the processes whose parent is `pid`. */
function childrenOf(pid) {
  const listed = spawnSync('ps', ['-o', 'pid=', '--ppid', String(pid)], { encoding: 'utf8', timeout: 10000 }).stdout ?? '';
  return listed.split('\n').map((row) => Number(row.trim())).filter(Boolean);
}

/** The stacks of every thread of a running process, as far as a debugger on this machine can tell. */
function stacksOf(pid) {
  const gdb = spawnSync('gdb', ['--batch', '-p', String(pid), '-ex', 'thread apply all bt 12'], {
    encoding: 'utf8',
    timeout: 60000,
  });
  if (gdb.error) return `(no stacks: ${gdb.error.message})`;
  const frames = gdb.stdout
    .split('\n')
    .filter((line) => /^(Thread |#\d)/.test(line))
    .map((line) => line.slice(0, 200));
  return frames.length ? frames.join('\n') : `(no stacks: ${gdb.stderr.trim().split('\n').pop()})`;
}

/** What a program that does not end shows: its threads, its child processes, its windows, its page and its error output. */
async function describeStuckProgram(child, driver, stderr) {
  const sections = [`process ${child.pid}, threads:`, stacksOf(child.pid)];
  const children = spawnSync('ps', ['-o', 'pid,stat,wchan:24,etime,comm', '--ppid', String(child.pid)], { encoding: 'utf8', timeout: 10000 });
  sections.push('its child processes:', children.stdout.trim());
  const windows = xdotool(['search', '--onlyvisible', '--name', '.']).stdout.split('\n').filter(Boolean);
  sections.push('visible windows:', windows.map((id) => `${id} ${xdotool(['getwindowname', id]).stdout.trim()}`).join('\n'));
  if (driver) {
    try {
      const page = await withTimeout(
        driver.executeScript(`return { href: location.href, history: history.length, closed: window.closed,
          title: document.title, banner: document.querySelector('.error-banner')?.textContent ?? null };`),
        10000,
        'asking the page',
      );
      sections.push(`the page: ${JSON.stringify(page)}`);
    } catch (error) {
      sections.push(`the page did not answer: ${error.message.split('\n')[0]}`);
    }
  }
  sections.push('its error output (last 4000 characters):', stderr.slice(-4000));
  return sections.join('\n');
}

/**
 * Ends a driver and the programs it started. A program still running a few seconds after its session
 * ended must not outlive the test, nor keep the driver's error pipe, which it inherited, open.
 */
async function stopDriver(driverProcess, programs, graceMs = 10000) {
  for (const deadline = Date.now() + graceMs; Date.now() < deadline && programs.some(isRunning); ) await sleep(100);
  // Only a process that is still the driver's own child: the id of one that has ended may be reused.
  for (const pid of childrenOf(driverProcess.pid).filter((id) => programs.includes(id))) killProcess(pid);
  endNow(driverProcess);
}

async function withTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} timed out after ${ms} ms`)), ms);
  });
  try {
    return await Promise.race([promise, timeout]);
  } finally {
    clearTimeout(timer);
  }
}

/**
 * Waits until the interface has started: the bridge is in place, the editor is ready and,
 * unless told otherwise, the splash has gone, so clicks reach the window beneath it.
 */
export async function waitForReady(driver, { timeoutMs = 30000, splashGone = true } = {}) {
  await driver.wait(
    () =>
      driver.executeScript(
        `return !!(window.__FOLIRA__ && window.__foliraApp && window.__foliraApp.ready &&
          (!arguments[0] || !document.querySelector('.folira-splash')));`,
        splashGone,
      ),
    timeoutMs,
    'the interface did not become ready',
  );
}

/**
 * Waits until the editor's history would start a new undo step with the next edit, as after a pause in typing:
 * edits closer together than the history's grouping delay share one step.
 */
export function waitForTypingPause(driver) {
  return driver.wait(
    () =>
      driver.executeScript(`const state = window.__foliraEditor.raw.state;
        const history = state.plugins.find((plugin) => plugin.key.startsWith('history$'));
        return Date.now() - history.getState(state).prevTime > history.spec.config.newGroupDelay;`),
    5000,
    'the history did not close its step',
  );
}

/**
 * Waits until the host has decided what the page asked of it so far, such as a navigation or a new window:
 * the page starts a navigation on a timer, and the host takes the page's requests in order, so once two calls
 * sent after that are answered, it has been decided.
 */
export function hostCaughtUp(driver) {
  return driver.executeScript(`await new Promise((resolve) => setTimeout(resolve, 0));
    for (let i = 0; i < 2; i++) await window.__FOLIRA__.core.invoke('path_exists', { path: '/' });`);
}

/** Calls a host command from the page; resolves to { ok, value } or { ok: false, error }. */
export function invokeIn(driver, name, args) {
  return driver.executeScript(
    `return window.__FOLIRA__.core.invoke(arguments[0], arguments[1]).then(
       (value) => ({ ok: true, value }),
       (error) => ({ ok: false, error, type: typeof error }));`,
    name,
    args,
  );
}

function newSession(port, capabilities) {
  const executor = new Executor(new HttpClient(`http://127.0.0.1:${port}`));
  return WebDriver.createSession(executor, capabilities);
}

function sessionCapabilities(binary, args) {
  const capabilities = new Capabilities();
  capabilities.set('webkitgtk:browserOptions', { binary, args });
  return capabilities;
}

/**
 * Runs a window manager on the test's screen, as on a desktop (full screen, dialogs placed and focused over
 * their window); resolves once it manages the screen. `stop()` ends it.
 */
export async function startWindowManager() {
  const env = { ...process.env, DISPLAY: await ensureDisplay() };
  const manager = track(spawn('openbox', ['--sm-disable'], { env, stdio: 'ignore' }));
  const managing = () =>
    /window id #/.test(spawnSync('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK'], { env, encoding: 'utf8', timeout: 10000 }).stdout);
  for (const deadline = Date.now() + 15000; !managing(); await sleep(100)) {
    if (manager.exitCode !== null || Date.now() > deadline) {
      manager.kill();
      throw new Error('the window manager did not start');
    }
  }
  return { stop: () => manager.kill() };
}

/**
 * Starts the automation build under WebDriver. The driver launches the
 * executable itself; use `launchDirect` where the exit code matters.
 * The benchmarks start their peer window the same way, with its own `binary`, `args` and `ready` wait.
 */
export async function launchApp({
  profile = makeProfile(),
  keepProfile = false,
  splashGone = true,
  binary = AUTOMATION_BINARY,
  args = [],
  ready = (driver) => waitForReady(driver, { splashGone }),
} = {}) {
  const screen = await ensureDisplay();
  const port = await freePort();
  const driverProcess = startDriver(port, { ...profile.env, DISPLAY: screen });
  try {
    await waitForPort(port, driverProcess, 15000);
    const driver = await withTimeout(
      newSession(port, sessionCapabilities(binary, args)),
      60000,
      'starting a WebDriver session',
    );
    await ready(driver);
    return {
      driver,
      profile,
      /** The program the driver started. */
      pid: childrenOf(driverProcess.pid)[0],
      invoke: (name, args) => invokeIn(driver, name, args),
      async close() {
        const programs = childrenOf(driverProcess.pid);
        try {
          await withTimeout(driver.quit(), 20000, 'ending the session');
        } catch {
          /* the window may already be gone */
        }
        await stopDriver(driverProcess, programs);
        if (!keepProfile) profile.remove();
      },
    };
  } catch (error) {
    await stopDriver(driverProcess, childrenOf(driverProcess.pid), 0);
    if (!keepProfile) profile.remove();
    error.message += `\n${driverProcess.log()}`;
    throw error;
  }
}

/**
 * Starts an executable as a user would, optionally with automation attached
 * through the inspector server, so the test sees its exit code and output.
 */
export async function launchDirect({ binary = AUTOMATION_BINARY, profile = makeProfile(), attach = true, cwd } = {}) {
  const screen = await ensureDisplay();
  const inspectorPort = await freePort();
  const env = { ...process.env, ...profile.env, DISPLAY: screen };
  if (attach) env.WEBKIT_INSPECTOR_SERVER = `127.0.0.1:${inspectorPort}`;
  const child = track(spawn(binary, [], { env, cwd, stdio: ['ignore', 'pipe', 'pipe'] }));
  let stderr = '';
  child.stderr.on('data', (chunk) => (stderr += chunk));
  const exited = new Promise((resolvePromise) => child.on('exit', (code, signal) => resolvePromise({ code, signal })));

  let driver = null;
  let driverProcess = null;
  let driverPort = null;
  const attachSession = async () => {
    const deadline = Date.now() + 60000;
    for (;;) {
      try {
        driver = await withTimeout(newSession(driverPort, new Capabilities()), 20000, 'attaching a WebDriver session');
        break;
      } catch (error) {
        if (Date.now() > deadline || child.exitCode !== null) throw error;
        await sleep(500);
      }
    }
    await waitForReady(driver);
    return driver;
  };
  const startSession = async () => {
    driverPort = await freePort();
    driverProcess = startDriver(driverPort, env, [`--target=127.0.0.1:${inspectorPort}`]);
    await waitForPort(driverPort, driverProcess, 15000);
    return attachSession();
  };
  /** Ends the program and its driver, waiting a bounded while for the program to go. */
  const stop = async () => {
    endNow(child);
    if (driverProcess) endNow(driverProcess);
    // A program a debugger still holds ends only once the debugger lets it go: a test that holds one ends that first.
    if (!(await endedWithin(child, 30000))) throw new Error(`the program ${child.pid} did not end 30 s after it was killed`);
  };
  if (attach) {
    try {
      await startSession();
    } catch (error) {
      await stop().catch(() => {});
      error.message += `\nits error output:\n${stderr.slice(-4000)}`;
      throw error;
    }
  }
  return {
    child,
    get driver() {
      return driver;
    },
    profile,
    /** Settles when the program ends, which may be never: wait with `waitForExit`. */
    exited,
    /**
     * The program's exit code and signal once it has ended. One still running after `timeoutMs` is
     * described (threads, windows, page, error output), killed, and reported as a failure.
     */
    async waitForExit(timeoutMs = EXIT_TIMEOUT_MS) {
      let timer;
      const outcome = await Promise.race([exited, new Promise((r) => (timer = setTimeout(r, timeoutMs, null)))]);
      clearTimeout(timer);
      if (outcome) return outcome;
      const report = await describeStuckProgram(child, driver, stderr);
      await stop().catch(() => {});
      throw new Error(`the program had not ended ${timeoutMs / 1000} s after it was asked to close\n${report}`);
    },
    stderr: () => stderr,
    invoke: (name, args) => invokeIn(driver, name, args),
    /**
     * Closes the window from the page, as its own script would, once the session has had its answers: the page
     * closes on the next key press, which comes from the desktop rather than through the session.
     */
    async closeFromPage() {
      await withTimeout(
        driver.executeScript(`addEventListener('keydown', () => window.close(), { once: true, capture: true });`),
        30000,
        'asking the page to close on the next key',
      );
      const [id] = await windowsOf(child.pid);
      if (!id) throw new Error('the program shows no window');
      pressKeyIn(id, 'Escape');
    },
    /** A new driver and session on the same program, as after its page process was replaced; waits for the page. */
    async reattach() {
      if (driverProcess) endNow(driverProcess);
      return startSession();
    },
    stop,
  };
}

/** How long a debugger may take to attach to a program, or a held call to be reached, on a machine busy with other work. */
const DEBUGGER_WAIT_MS = 120000;

/**
 * Holds each call of the function `fn` in the program `pid` for which the debugger's `condition` holds (by default:
 * made by a thread other than the main one): a debugger stops the thread where it enters the function, as a disk or a
 * network share that stops answering would. The window runs on. Resolves once the debugger is in place; `held()` waits
 * until a call is held, `release()` lets every held call and every later one go on, and `end()` lets the program go
 * and ends the debugger. A debugger that fails to get in place is ended.
 */
export async function holdCallsOf(pid, fn, condition = '$_thread != 1') {
  const gdb = track(spawn(
    'gdb',
    ['-q', '-nx', '-iex', 'set non-stop on', '-iex', 'set pagination off', '-iex', 'set confirm off', '-p', String(pid),
      '-ex', `break ${fn} if ${condition}`, '-ex', 'echo HOLD-READY\\n'],
    { stdio: ['pipe', 'pipe', 'pipe'] },
  ));
  let output = '';
  gdb.stdout.on('data', (chunk) => (output += chunk));
  gdb.stderr.on('data', (chunk) => (output += chunk));
  // Its pipes must not keep the test process alive should a test forget to end it.
  gdb.on('error', () => {});
  /** Lets the program go as it was: breakpoints out of its code, then detached, before the debugger is killed. */
  const end = async () => {
    if (gdb.exitCode === null && gdb.signalCode === null) {
      const from = output.length;
      gdb.stdin.write('delete\necho DELETED\\n\n');
      await shows('DELETED', from, 10000, 'the debugger did not take its breakpoints out').catch(() => {});
      gdb.stdin.write('detach\nquit\n');
      await endedWithin(gdb, 10000);
    }
    endNow(gdb);
  };
  const shows = async (text, from, timeoutMs, what) => {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const at = output.indexOf(text, from);
      if (at >= 0) return at;
      if (Date.now() > deadline || gdb.exitCode !== null) throw new Error(`${what}; the debugger said:\n${output.slice(-3000)}`);
      await sleep(100);
    }
  };
  try {
    const ready = await shows('HOLD-READY', 0, DEBUGGER_WAIT_MS, 'the debugger did not attach');
    // Attached, every thread stands still: all of them go on, each until it reaches the breakpoint.
    gdb.stdin.write('continue -a &\n');
    await shows('Continuing.', ready, 30000, 'the debugger did not let the program go on');
    return {
      held: () => shows('hit Breakpoint 1', ready, DEBUGGER_WAIT_MS, `no call reached ${fn}`),
      async release() {
        const from = output.length;
        gdb.stdin.write('delete\ncontinue -a &\necho RELEASED\\n\n');
        await shows('RELEASED', from, 30000, 'the debugger did not let the held calls go on');
      },
      end,
    };
  } catch (error) {
    await end();
    throw error;
  }
}

/**
 * Stalls each write of a file command of the program `pid` where it makes its data durable (fsync); `stalled()` waits
 * until one is held. Only the commands' own writes: the browser view's threads sync files too, and one of them held
 * would hold the page's messages, the test's session included.
 */
export async function stallWritesOf(pid) {
  const hold = await holdCallsOf(pid, 'fsync', '$_any_caller_matches("^folira::commands::", 4)');
  return { stalled: hold.held, end: hold.end };
}

/**
 * Runs xdotool on the test's screen. Bounded: a `windowfocus --sync` on a window that never takes the focus
 * waits for ever, and a synchronous wait would hold the whole test process, its own time-outs included.
 */
export function xdotool(args) {
  return spawnSync('xdotool', args, { env: { ...process.env, DISPLAY: display }, encoding: 'utf8', timeout: 20000, killSignal: 'SIGKILL' });
}

/** The ids of the visible windows that match xdotool's search criteria, such as `['--name', pattern]`. */
const visibleWindowsBy = (criteria) => xdotool(['search', '--onlyvisible', ...criteria]).stdout.split('\n').filter(Boolean);

/** The ids of the visible windows that match the criteria, waiting for one to appear. */
async function waitForWindowsBy(criteria, timeoutMs = 15000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const ids = visibleWindowsBy(criteria);
    if (ids.length || Date.now() > deadline) return ids;
    await sleep(100);
  }
}

/** The ids of the visible windows whose title matches the pattern, waiting for one to appear. */
export const findWindows = (pattern, timeoutMs) => waitForWindowsBy(['--name', pattern], timeoutMs);

/** The ids of the visible windows of the process `pid`, waiting for one to appear. */
export const windowsOf = (pid, timeoutMs) => waitForWindowsBy(['--pid', String(pid)], timeoutMs);

/** Answers the native file dialog titled `title` as a user would: types the path into it and presses Enter. */
export async function answerFileDialog(title, path) {
  const [id] = await findWindows(`^${title}$`);
  if (!id) throw new Error(`no "${title}" dialog appeared`);
  // A chooser still listing its folder can drop the keys typed into it: what counts is that it closes on them.
  for (let attempt = 1; ; attempt++) {
    xdotool(['windowfocus', '--sync', id]);
    // The save dialog's name field has the focus; the open dialog's location field opens on Ctrl+L.
    if (title !== 'Save As') xdotool(['key', '--clearmodifiers', 'ctrl+l']);
    xdotool(['key', '--clearmodifiers', 'ctrl+a']);
    xdotool(['type', '--delay', '5', path]);
    xdotool(['key', 'Return']);
    if ((await windowGone(`^${title}$`, attempt === 3 ? 10000 : 5000)) || attempt === 3) break;
  }
}

/** Waits until no visible window's title matches the pattern; false when one is still there past the bound. */
export async function windowGone(pattern, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    if (!visibleWindowsBy(['--name', pattern]).length) return true;
    if (Date.now() > deadline) return false;
    await sleep(100);
  }
}

/** The ids of every visible window of the test's screen (each has a window class). */
export const visibleWindows = () => visibleWindowsBy(['--classname', '.']);

/**
 * Waits for a visible window that is not among `known`; null once the window titled `closing` has gone
 * without one, or past the bound.
 */
export async function newWindow(known, closing, timeoutMs = 10000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const added = visibleWindows().find((id) => !known.includes(id));
    if (added) return added;
    if (Date.now() > deadline || !visibleWindowsBy(['--name', closing]).length) return null;
    await sleep(50);
  }
}

/** Gives the window the keyboard and presses a key there, as a user would. */
export function pressKeyIn(id, key) {
  xdotool(['windowfocus', '--sync', id]);
  xdotool(['key', '--clearmodifiers', key]);
}

/** Clicks at a point of the window and types there with real X input. */
export function typeIntoWindow(id, { x, y }, text) {
  xdotool(['windowfocus', '--sync', id]);
  xdotool(['mousemove', '--window', id, String(x), String(y)]);
  xdotool(['click', '1']);
  xdotool(['type', '--delay', '20', text]);
}

/** Waits for a page process of the host process `pid` other than `than`; null when none comes within the bound. */
export async function newWebProcessOf(pid, than, timeoutMs = 30000) {
  for (const deadline = Date.now() + timeoutMs; Date.now() < deadline; await sleep(100)) {
    const web = webProcessOf(pid);
    if (web && web !== than) return web;
  }
  return null;
}

/** The process id of the browser view's page process started by the host process `pid`, or null; one killed but not yet reaped is gone. */
export function webProcessOf(pid) {
  const listed = spawnSync('ps', ['-o', 'pid=,stat=,comm=', '--ppid', String(pid)], { encoding: 'utf8', timeout: 10000 }).stdout ?? '';
  const line = listed.split('\n').find((row) => /WebKitWebProces/.test(row) && !/^\s*\d+\s+Z/.test(row));
  return line ? Number(line.trim().split(/\s+/)[0]) : null;
}

/** A binary PPM image (P6) of 8-bit samples: its size and the colour of a pixel as [r, g, b], each 0 to 255. */
export function parsePpm(bytes) {
  // The header: magic, width, height and maximum, each followed by white space.
  const fields = [];
  let at = 0;
  while (fields.length < 4) {
    while (/\s/.test(String.fromCharCode(bytes[at]))) at++;
    const start = at;
    while (!/\s/.test(String.fromCharCode(bytes[at]))) at++;
    fields.push(bytes.subarray(start, at).toString('latin1'));
  }
  const [magic, width, height, maximum] = fields;
  if (magic !== 'P6' || maximum !== '255') throw new Error(`not a binary PPM image of 8-bit samples: ${magic}, maximum ${maximum}`);
  const data = bytes.subarray(at + 1);
  return {
    width: Number(width),
    height: Number(height),
    at(x, y) {
      const i = (y * Number(width) + x) * 3;
      return [data[i], data[i + 1], data[i + 2]];
    },
  };
}

/** What the X server shows of a window now (its pixels as drawn, not as the page believes they are). */
export function grabWindow(id) {
  const grab = spawnSync('import', ['-window', id, '-depth', '8', 'ppm:-'], { env: { ...process.env, DISPLAY: display }, maxBuffer: 64 << 20, timeout: 60000 });
  if (grab.status !== 0) throw new Error(`could not grab window ${id}: ${grab.stderr}`);
  return parsePpm(grab.stdout);
}

/** The window's own question, as the page draws it: its title, text and buttons; null when none is shown. */
export function shownPageDialog(driver) {
  return driver.executeScript(`const box = document.querySelector('.size-dialog');
    return box && { title: box.querySelector('.size-dialog__header').textContent, message: box.querySelector('.size-dialog__body').innerText.trimEnd(),
      buttons: [...box.querySelectorAll('.size-dialog__btn')].map((b) => b.textContent) };`);
}

/** Waits for the window's own question and answers what `shownPageDialog` does. */
export const waitForPageDialog = (driver) => driver.wait(() => shownPageDialog(driver), 15000, 'no dialog appeared');

/** Clicks a button of the window's own question. */
export async function clickPageDialogButton(driver, label) {
  await (await driver.findElement(By.xpath(`//div[@class='size-dialog__footer']/button[text()='${label}']`))).click();
}

/** Clicks a button of the window's own question and waits for the question to go. */
export async function answerPageDialog(driver, label) {
  await clickPageDialogButton(driver, label);
  await driver.wait(async () => (await shownPageDialog(driver)) === null, 5000, 'the dialog stays');
}
