import { useState, type CSSProperties } from 'react';

export interface Choice {
  value: string;
  label: string;
  style?: CSSProperties;
}

export interface ChoiceListProps {
  choices: readonly Choice[];
  initialValue: string;
  title: string;
  className: string;
  onChoose: (value: string) => void;
}

/** Stands for "no entry" while the list is open, so choosing the entry it showed is still a change. */
const ARMED = '';

/**
 * A drop-down list that reports every choice, the one it already shows included: a native
 * list reports only changes, so pressing it first clears its selection, and a press that
 * chooses nothing puts the last choice back when the list loses the focus.
 */
export function ChoiceList({ choices, initialValue, title, className, onChoose }: ChoiceListProps) {
  const [chosen, setChosen] = useState(initialValue);
  const [shown, setShown] = useState(initialValue);
  return (
    <select
      className={className}
      title={title}
      aria-label={title}
      value={shown}
      onMouseDown={(event) => {
        // At once in the element too: the list opens before the next render.
        event.currentTarget.value = ARMED;
        setShown(ARMED);
      }}
      onBlur={() => setShown(chosen)}
      onChange={(event) => {
        const value = event.target.value;
        if (value === ARMED) return;
        setChosen(value);
        setShown(value);
        onChoose(value);
      }}
    >
      <option value={ARMED} hidden disabled />
      {choices.map((choice) => (
        <option key={choice.value} value={choice.value} style={choice.style}>
          {choice.label}
        </option>
      ))}
    </select>
  );
}
