import { ThemePopover, type ThemeId } from '../theme';
import './TitleRow.css';

export interface TitleRowProps {
  /** The open file's name with its extension. */
  fileName: string;
  dirty: boolean;
  themeId: ThemeId;
  onThemeChange: (id: ThemeId) => void;
}

/** The row under the menu bar: the product's title, the open file's badge and the theme picker. */
export function TitleRow({ fileName, dirty, themeId, onThemeChange }: TitleRowProps) {
  return (
    <div className="toolbar">
      <h1>FOLIRA</h1>
      <span className="file-badge">{dirty ? `${fileName} \u2022` : fileName}</span>
      <div className="spacer" />
      <ThemePopover currentTheme={themeId} onThemeChange={onThemeChange} />
    </div>
  );
}
