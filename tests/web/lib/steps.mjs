// A test's steps, each reported as it ends ("ok - ...", "not ok - ...", or "ok - ... # SKIP"
// with the reason where the engine cannot run it); a failed step does not stop the ones after it.
import process from 'node:process';

export function Steps() {
  let failures = 0;
  const fail = (name, error) => {
    failures++;
    console.error(`not ok - ${name}: ${error.stack ?? error}`);
  };
  return {
    async step(name, run) {
      try {
        await run();
        console.log(`ok - ${name}`);
      } catch (error) {
        fail(name, error);
      }
    },
    skip(name, reason) {
      console.log(`ok - ${name} # SKIP ${reason}`);
    },
    fail,
    get failures() {
      return failures;
    },
  };
}

// The whole test: its body given step, skip and cleanup, which keeps what the body started to
// be ended, the last first, whatever happens. The process exits with 0 when every step passed
// and nothing failed outside them.
export async function RunSteps(body) {
  const steps = Steps();
  const cleanups = [];
  try {
    await body({step: steps.step, skip: steps.skip, cleanup: (end) => cleanups.push(end)});
  } catch (error) {
    steps.fail('the test', error);
  } finally {
    for (const end of cleanups.reverse()) {
      try {
        await end();
      } catch (error) {
        steps.fail('ending what the test started', error);
      }
    }
  }
  process.exit(steps.failures === 0 ? 0 : 1);
}
