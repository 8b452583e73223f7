/** The families the menu and the toolbar offer: label, the family passed on, and the stack the label is drawn in. */
export interface FontChoice {
  label: string;
  family: string;
  stack: string;
}

export const FONT_CHOICES: readonly FontChoice[] = [
  { label: 'System UI (default)', family: 'system-ui', stack: 'system-ui, Segoe UI, sans-serif' },
  { label: 'Arial', family: 'Arial', stack: 'Arial, sans-serif' },
  { label: 'Times New Roman', family: 'Times New Roman', stack: 'Times New Roman, serif' },
  { label: 'Tahoma', family: 'Tahoma', stack: 'Tahoma, sans-serif' },
  { label: 'Verdana', family: 'Verdana', stack: 'Verdana, sans-serif' },
  { label: 'Microsoft YaHei', family: 'Microsoft YaHei', stack: 'Microsoft YaHei, sans-serif' },
  { label: 'SimSun', family: 'SimSun', stack: 'SimSun, serif' },
  { label: 'SimHei', family: 'SimHei', stack: 'SimHei, sans-serif' },
  { label: 'Kaiti', family: 'Kaiti', stack: 'Kaiti, serif' },
  { label: 'FangSong', family: 'FangSong', stack: 'FangSong, serif' },
  { label: 'NSimSun', family: 'NSimSun', stack: 'NSimSun, serif' },
  { label: 'STXinwei', family: 'STXinwei', stack: 'STXinwei, serif' },
  { label: 'STXingkai', family: 'STXingkai', stack: 'STXingkai, cursive' },
  { label: 'STLiti', family: 'STLiti', stack: 'STLiti, serif' },
];

export const FONT_SIZES: readonly number[] = [8, 9, 10, 11, 12, 14, 18, 24, 36];

/** What the toolbar's lists show before a first choice. */
export const INITIAL_FONT_FAMILY = 'system-ui';
export const INITIAL_FONT_SIZE = 14;

/** The font lists the toolbar draws. */
export interface ToolbarFonts {
  choices: readonly FontChoice[];
  sizes: readonly number[];
  initialFamily: string;
  initialSize: number;
}

export const TOOLBAR_FONTS: ToolbarFonts = {
  choices: FONT_CHOICES,
  sizes: FONT_SIZES,
  initialFamily: INITIAL_FONT_FAMILY,
  initialSize: INITIAL_FONT_SIZE,
};
