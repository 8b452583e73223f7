import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './styles/app.css';
import { applyStoredTheme } from './theme';
import { keepPrintPageRuleInSync } from './styles/printPageRule';
import App from './App';
import './diagnostics';

applyStoredTheme();
keepPrintPageRuleInSync();

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
