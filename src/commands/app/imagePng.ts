/** Loads an image source into an off-screen image element. */
function loadImage(src: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.crossOrigin = 'anonymous';
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error('Failed to load image'));
    image.src = src;
  });
}

/**
 * The stored picture at its natural size as PNG: the image's size, rotation,
 * flip, crop, border and shadow in the document are not applied.
 */
export async function imageSourceAsPng(src: string): Promise<Blob> {
  const image = await loadImage(src);
  const canvas = document.createElement('canvas');
  canvas.width = image.naturalWidth;
  canvas.height = image.naturalHeight;
  const context = canvas.getContext('2d');
  if (!context) throw new Error('Failed to allocate 2D canvas');
  context.drawImage(image, 0, 0);
  const blob = await new Promise<Blob | null>((resolve) => canvas.toBlob(resolve, 'image/png'));
  if (!blob) throw new Error('Canvas produced no blob');
  return blob;
}

/**
 * Puts a PNG on the desktop clipboard as an image. The write starts at once, within
 * the click that asked for it (the view allows clipboard writes only then), and takes
 * the picture when it is ready. A clipboard that cannot take images is a failure.
 */
export async function copyPngToClipboard(png: Promise<Blob>): Promise<void> {
  const clipboard = navigator.clipboard as Clipboard | undefined;
  if (typeof clipboard?.write !== 'function' || typeof ClipboardItem === 'undefined') {
    png.catch(() => undefined);
    throw new Error('the clipboard cannot take images here');
  }
  const written = clipboard.write([new ClipboardItem({ 'image/png': png })]);
  written.catch(() => undefined);
  // The picture's own failure says more than the clipboard's refusal that follows from it.
  await png;
  await written;
}
