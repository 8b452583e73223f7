import { createRoot } from 'react-dom/client';
import './styles/app.css';
import { keepPrintPageRuleInSync } from './styles/printPageRule';
import App from './App';

keepPrintPageRuleInSync();

// No strict mode: its second run of the mount effect would destroy the editor view the first run made.
createRoot(document.getElementById('root')!).render(<App />);
