// Verifies an HS256 token with the npm jsonwebtoken package, independently of our code.
//   JWT_VERIFY_KEY=<key> node verify_jwt.mjs <token>
// Prints the decoded payload as JSON and exits 0 when the signature holds; exits 1 when
// verification fails, 2 on a usage error.
import jwt from 'jsonwebtoken';

const token = process.argv[2];
const key = process.env.JWT_VERIFY_KEY;
if (!token || key === undefined) {
  console.error('usage: JWT_VERIFY_KEY=<key> node verify_jwt.mjs <token>');
  process.exit(2);
}
try {
  const payload = jwt.verify(token, key, { algorithms: ['HS256'] });
  const header = jwt.decode(token, { complete: true }).header;
  process.stdout.write(JSON.stringify({ header, payload }));
  process.exit(0);
} catch (e) {
  process.stdout.write(JSON.stringify({ error: e.name }));
  process.exit(1);
}
