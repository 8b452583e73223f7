/** Runs tasks one at a time in the order they were queued; a failed task does not stop the ones after it. */
export interface FlowQueue {
  run<T>(task: () => Promise<T>): Promise<T>;
}

export function createFlowQueue(): FlowQueue {
  let tail: Promise<unknown> = Promise.resolve();
  return {
    run(task) {
      const result = tail.then(task);
      tail = result.catch(() => undefined);
      return result;
    },
  };
}
