export { FormatToolbar, type FormatToolbarProps } from './FormatToolbar';
export { TOOLBAR_GROUPS, type ToolbarButton } from './toolbarLayout';
