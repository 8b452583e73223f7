import type { CSSProperties } from 'react';

/** One entry of a menu or flyout. */
export interface MenuItem {
  label?: string;
  /** Shown at the entry's right end; a label only, the keys are bound elsewhere. */
  shortcut?: string;
  disabled?: boolean;
  /** The entry is a separator line; other fields are ignored. */
  separator?: boolean;
  onClick?: () => void;
  /** Opens a flyout with these entries; an empty list counts as none. */
  submenu?: readonly MenuItem[];
  /** Marks the image-format groups; every submenu opens as a flyout regardless. */
  flyout?: boolean;
  /** Applied to the label (each font drawn in its own typeface). */
  style?: CSSProperties;
}

export interface MenuDef {
  label: string;
  items: readonly MenuItem[];
}
