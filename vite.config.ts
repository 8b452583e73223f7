/// <reference types="vitest/config" />
import { defineConfig, type Plugin } from 'vite';
import react from '@vitejs/plugin-react';
import pkg from './package.json' with { type: 'json' };

/**
 * Scripts written in ASCII alone: the engine keeps such a script's text at one byte a character instead
 * of two. The minifier escapes every other character but those in regular expressions, escaped here
 * (an escape stands for the same character there).
 */
function asciiScripts(): Plugin {
  return {
    name: 'ascii-scripts',
    apply: 'build',
    generateBundle(_options, bundle) {
      for (const item of Object.values(bundle)) {
        if (item.type !== 'chunk') continue;
        item.code = item.code.replace(/[^\x00-\x7f]/g, (char) => `\\u${char.charCodeAt(0).toString(16).padStart(4, '0')}`);
      }
    },
  };
}

export default defineConfig({
  plugins: [react(), asciiScripts()],
  define: { __APP_VERSION__: JSON.stringify(pkg.version) },
  esbuild: { charset: 'ascii' },
  base: '/',
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    // The product carries no source maps: they were most of its packed assets.
    sourcemap: false,
    target: 'es2022',
    chunkSizeWarningLimit: 4096,
  },
  test: {
    environment: 'jsdom',
    include: ['src/**/*.test.{ts,tsx}'],
    // A machine that other builds keep busy runs the tests several times slower than alone: the bounds
    // only have to catch a hang. Tests of large files and other programs take longer bounds of their own.
    testTimeout: 30_000,
    hookTimeout: 30_000,
  },
});
