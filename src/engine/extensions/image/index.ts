export { FoliraImage } from './node';
export { IMAGE_DEFAULTS } from './attributes';
export type { ImageAttributes, WrapMode, ShadowMode, FlipMode } from './attributes';
export { isRemoteAddress, RemotePictures } from './remotePictures';
export { remotePicturesOf } from './node';
export type { ImageStorage } from './node';
