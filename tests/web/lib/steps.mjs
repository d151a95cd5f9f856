// A test's steps, each reported as it ends ("ok - ..." or "not ok - ..."); a failed step does not
// stop the ones after it.
export function Steps() {
  let failures = 0;
  return {
    async step(name, run) {
      try {
        await run();
        console.log(`ok - ${name}`);
      } catch (error) {
        failures++;
        console.error(`not ok - ${name}: ${error.stack ?? error}`);
      }
    },
    get failures() {
      return failures;
    },
  };
}
