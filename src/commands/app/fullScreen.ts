/** Leaves full-screen mode when the page is in it, else asks for it on the root element; a refusal goes unreported. */
export function toggleFullScreen(doc: Document = document): void {
  const request = doc.fullscreenElement ? doc.exitFullscreen() : doc.documentElement.requestFullscreen();
  request?.catch(() => undefined);
}
