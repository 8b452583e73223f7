import { useEffect, useState } from 'react';
import { invoke } from './host/invoke';

export default function App() {
  const [currentPath, setCurrentPath] = useState<string>('…');

  useEffect(() => {
    invoke<string | null>('get_current_path')
      .then((path) => setCurrentPath(path ?? 'no document'))
      .catch((error) => setCurrentPath(`host unavailable: ${String(error)}`))
      .finally(() => document.documentElement.dataset.foliraReady = 'true');
  }, []);

  return (
    <main className="start">
      <h1>QIRO Folira</h1>
      <p data-testid="current-path">{currentPath}</p>
    </main>
  );
}
