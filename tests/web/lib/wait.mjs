// Waiting on conditions with deadlines, and the free ports the tests' servers take.
import net from 'node:net';

export const Deadline = 20000;

// A port no one listens on now, as the system hands one out.
export function FreePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Calls check until it returns something truthy, and returns that; fails at the deadline.
export async function WaitFor(what, check, deadline = Deadline) {
  const end = Date.now() + deadline;
  let last;
  for (;;) {
    try {
      last = await check();
      if (last) return last;
    } catch (error) {
      last = error;
    }
    if (Date.now() >= end) throw new Error(`gave up waiting for ${what} (last: ${last})`);
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}
