import { defineConfig } from 'vite';

// One classic script a page loads from a file address.
export default defineConfig({
  build: {
    outDir: '../../build/bench-bare-editor',
    emptyOutDir: true,
    lib: { entry: 'main.ts', name: 'bareEditor', formats: ['iife'], fileName: () => 'bare-editor.js' },
    target: 'es2022',
  },
  root: __dirname,
});
