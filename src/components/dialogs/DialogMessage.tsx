import { Fragment } from 'react';

interface DialogMessageProps {
  message: string;
  className?: string;
}

/** The dialog's message paragraph; each line feed starts a new line. */
export function DialogMessage({ message, className }: DialogMessageProps) {
  const lines = message.split('\n');
  return (
    <p className={className ? `size-dialog__message ${className}` : 'size-dialog__message'}>
      {lines.map((line, index) => (
        <Fragment key={index}>
          {index > 0 && <br />}
          {line}
        </Fragment>
      ))}
    </p>
  );
}
