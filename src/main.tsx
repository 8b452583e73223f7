import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import './styles/app.css';
import { keepPrintPageRuleInSync } from './styles/printPageRule';
import App from './App';

keepPrintPageRuleInSync();

// No strict mode: its second run of the mount effect would destroy the editor view the first run made.
// The first render runs at once, not in a later task after the browser has drawn an empty page.
const root = createRoot(document.getElementById('root')!);
flushSync(() => root.render(<App />));
