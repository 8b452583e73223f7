export { FoliraImage } from './node';
export { IMAGE_DEFAULTS } from './attributes';
export type { ImageAttributes, WrapMode, ShadowMode, FlipMode } from './attributes';
export type { RemotePictures } from './remotePictures';
export { remotePicturesOf } from './node';
