export { Splash, SPLASH_FADE_MS, SPLASH_MIN_MS, type SplashProps } from './Splash';
export { AboutDialog, type AboutDialogProps } from './AboutDialog';
