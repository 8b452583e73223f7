export * from './setup';
export { buildExtensions, PageBreak, PLACEHOLDER_TEXT } from './extensions';
