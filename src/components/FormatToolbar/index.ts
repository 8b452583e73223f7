export { FormatToolbar, type FormatToolbarProps, type ToolbarCommands } from './FormatToolbar';
export { TOOLBAR_GROUPS, toolbarTooltip, type ToolbarButton } from './toolbarLayout';
