export { FormatToolbar, type FormatToolbarProps, type ToolbarCommands } from './FormatToolbar';
export { TOOLBAR_GROUPS, type ToolbarButton } from './toolbarLayout';
