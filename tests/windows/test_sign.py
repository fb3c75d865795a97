"""Signing a release (scripts/sign.sh) with a throwaway certificate and keys
made here: the real quarvel.exe and installer get Authenticode signatures
that osslsigncode verifies against the throwaway CA, SHA256SUMS gets a gpg
and a minisign signature that a player's `gpg --verify` (holding only the
published public key) and `minisign -V` accept, and a file changed after
signing is refused by each. Without keys nothing is touched; signing that
was asked for and cannot be done fails with one line, leaving the file as
it was; no password ever stands on a command line."""

import argparse
import hashlib
import os
import shutil
import socket
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness as h  # noqa: E402

P12_PASS = "open sesame 12"
GPG_PASS = "gpg's own secret"
MINISIGN_PASS = "minisign words"
PASSWORDS = (P12_PASS, GPG_PASS, MINISIGN_PASS, "not the password")


def parse():
    p = argparse.ArgumentParser()
    p.add_argument("--exe", required=True, help="quarvel.exe of the tests' Windows build")
    p.add_argument("--setup", required=True, help="the installer of that build")
    p.add_argument("--source", required=True, help="the project's root (scripts/sign.sh)")
    p.add_argument("--out", required=True)
    args = p.parse_args()
    if os.path.exists(args.out):
        shutil.rmtree(args.out)
    os.makedirs(args.out)
    return args


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, stdin=subprocess.DEVNULL, **kw)


def ok(cmd, **kw):
    r = run(cmd, **kw)
    h.check(r.returncode == 0, f"`{' '.join(cmd)}` failed ({r.returncode}): {r.stdout}{r.stderr}")
    return r


def digest(path):
    return hashlib.sha256(open(path, "rb").read()).hexdigest()


def state(folder):
    """Every file of a folder: name, bytes, mode and time."""
    out = {}
    for name in sorted(os.listdir(folder)):
        st = os.stat(os.path.join(folder, name))
        out[name] = (digest(os.path.join(folder, name)), st.st_mode, st.st_mtime_ns)
    return out


class Signer:
    """scripts/sign.sh run as a release runs it, with only the keys named
    (none of the caller's own signing variables), and with osslsigncode, gpg
    and minisign behind shims that write down every command line."""

    def __init__(self, args, work):
        self.script = os.path.join(args.source, "scripts", "sign.sh")
        self.argv_log = os.path.join(work, "argv.log")
        shims = os.path.join(work, "shims")
        os.makedirs(shims)
        for tool in ("osslsigncode", "gpg", "minisign"):
            real = shutil.which(tool)
            with open(os.path.join(shims, tool), "w") as f:
                f.write(f"#!/bin/sh\nprintf '%s\\n' \"{tool} $*\" >>'{self.argv_log}'\nexec '{real}' \"$@\"\n")
            os.chmod(os.path.join(shims, tool), 0o755)
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("QUARVEL_SIGN_", "QUARVEL_GPG_", "QUARVEL_MINISIGN_"))}
        self.env["PATH"] = shims + os.pathsep + self.env["PATH"]

    def __call__(self, *argv, **keys):
        return run(["bash", self.script, *argv], env={**self.env, **keys})


def make_keys(work, homes):
    """A CA and a code-signing certificate it issued (PEM, and PKCS#12 with a
    password); two gpg keys (one with a passphrase) in a private GNUPGHOME;
    two minisign keys (one unencrypted, one with a password)."""
    k = {"dir": os.path.join(work, "keys")}
    d = k["dir"]
    os.makedirs(d)
    p = lambda name: os.path.join(d, name)  # noqa: E731
    k.update(ca=p("ca.pem"), cert=p("signer.pem"), key=p("signer.key"), p12=p("signer.p12"))
    ok(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", p("ca.key"), "-out", k["ca"],
        "-days", "2", "-subj", "/CN=Quarvel throwaway CA",
        "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"])
    ok(["openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", k["key"], "-out", p("signer.csr"),
        "-subj", "/CN=Quarvel throwaway signer"])
    with open(p("signer.ext"), "w") as f:
        f.write("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n")
    ok(["openssl", "x509", "-req", "-in", p("signer.csr"), "-CA", k["ca"], "-CAkey", p("ca.key"),
        "-CAcreateserial", "-days", "2", "-extfile", p("signer.ext"), "-out", k["cert"]])
    r = subprocess.run(["openssl", "pkcs12", "-export", "-inkey", k["key"], "-in", k["cert"], "-certfile", k["ca"],
                        "-out", k["p12"], "-passout", "stdin"], input=P12_PASS + "\n", capture_output=True, text=True)
    h.check(r.returncode == 0, f"openssl pkcs12 -export failed: {r.stderr}")

    # gpg's homes: short paths in /tmp (its agent's socket path has a length limit).
    k["gnupg"] = homes("gnupg")
    gpg = ["gpg", "--homedir", k["gnupg"], "--batch", "--pinentry-mode", "loopback"]
    ok(gpg + ["--passphrase", "", "--quick-gen-key", "Quarvel throwaway <release@quarvel.invalid>",
              "ed25519", "sign", "never"])
    r = subprocess.run(gpg + ["--passphrase-fd", "0", "--quick-gen-key", "Quarvel locked <locked@quarvel.invalid>",
                              "ed25519", "sign", "never"], input=GPG_PASS + "\n", capture_output=True, text=True)
    h.check(r.returncode == 0, f"gpg --quick-gen-key with a passphrase failed: {r.stderr}")
    k["gpg_pub"] = p("quarvel.asc")
    ok(gpg + ["--armor", "--output", k["gpg_pub"], "--export", "release@quarvel.invalid", "locked@quarvel.invalid"])

    k.update(ms_key=p("minisign.key"), ms_pub=p("quarvel.pub"), ms_locked=p("locked.key"),
             ms_locked_pub=p("locked.pub"))
    ok(["minisign", "-G", "-W", "-p", k["ms_pub"], "-s", k["ms_key"]])
    r = subprocess.run(["minisign", "-G", "-p", k["ms_locked_pub"], "-s", k["ms_locked"]],
                       input=f"{MINISIGN_PASS}\n{MINISIGN_PASS}\n", capture_output=True, text=True)
    h.check(r.returncode == 0, f"minisign -G with a password failed: {r.stdout}{r.stderr}")
    return k


def verify_pe(path, ca):
    """osslsigncode's verdict on a signed program against the throwaway CA."""
    return run(["osslsigncode", "verify", "-CAfile", ca, "-in", path])


def closed_port():
    """A port of this machine that nothing listens on (connections to it are refused)."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def pe_without_checksum(path):
    """A PE file's bytes with its header's checksum field zeroed."""
    data = bytearray(open(path, "rb").read())
    at = int.from_bytes(data[0x3C:0x40], "little") + 0x58
    data[at:at + 4] = bytes(4)
    return bytes(data)


def tamper(src, dst, where):
    data = bytearray(open(src, "rb").read())
    data[where(len(data))] ^= 0x01
    open(dst, "wb").write(data)


def test(args):
    homes_made = []

    def homes(name):
        d = tempfile.mkdtemp(prefix=f"quarvel-{name}-")
        os.chmod(d, 0o700)
        homes_made.append(d)
        return d

    try:
        body(args, homes)
    finally:
        for d in homes_made:
            subprocess.run(["gpgconf", "--homedir", d, "--kill", "all"], capture_output=True)
            shutil.rmtree(d, ignore_errors=True)


def body(args, homes):
    sign = Signer(args, args.out)
    k = make_keys(args.out, homes)

    def fresh(name):
        """A folder with copies of the build's two programs (the build's own
        files stay as they are for the other tests) and a SHA256SUMS."""
        d = os.path.join(args.out, name)
        os.makedirs(d)
        for src in (args.exe, args.setup):
            shutil.copy2(src, d)
        with open(os.path.join(d, "README.txt"), "w") as f:
            f.write("Quarvel, a picture-rotation puzzle.\n")
        return d

    def write_sums(d):
        names = sorted(n for n in os.listdir(d) if not n.startswith("SHA256SUMS"))
        with open(os.path.join(d, "SHA256SUMS"), "w") as f:
            f.writelines(f"{digest(os.path.join(d, n))}  {n}\n" for n in names)
        return os.path.join(d, "SHA256SUMS")

    exe_name, setup_name = os.path.basename(args.exe), os.path.basename(args.setup)

    # ---- Without keys: every file as it was (bytes, mode, time), one line each.
    d = fresh("unsigned")
    sums = write_sums(d)
    before = state(d)
    for argv, what in ((("authenticode", f"{d}/{exe_name}", f"{d}/{setup_name}"), "the programs"),
                       (("sums", sums), "SHA256SUMS")):
        r = sign(*argv)
        h.check(r.returncode == 0, f"unsigned run of {what}: status {r.returncode}: {r.stderr}")
        lines = r.stdout.splitlines()
        h.check(len(lines) == 1 and "not signed" in lines[0] and not r.stderr,
                f"unsigned run of {what}: expected one line saying so, got {r.stdout!r} {r.stderr!r}")
        h.log(lines[0])
    after = state(d)
    h.check(after == before, "an unsigned run changed the folder: "
            f"{sorted(n for n in set(before) | set(after) if before.get(n) != after.get(n))}")

    # ---- Authenticode: the program with PEM files, the installer with PKCS#12 and its password.
    d = fresh("signed")
    exe, setup = os.path.join(d, exe_name), os.path.join(d, setup_name)
    modes = {exe: os.stat(exe).st_mode, setup: os.stat(setup).st_mode}
    for path, keys in ((exe, dict(QUARVEL_SIGN_CERT=k["cert"], QUARVEL_SIGN_KEY=k["key"])),
                       (setup, dict(QUARVEL_SIGN_PKCS12=k["p12"], QUARVEL_SIGN_PASS=P12_PASS))):
        unsigned = digest(path)
        r = sign("authenticode", path, **keys)
        h.check(r.returncode == 0, f"signing {path} failed: {r.stdout}{r.stderr}")
        h.log(r.stdout.strip())
        h.check(digest(path) != unsigned, f"{path}: sign.sh said it signed it, but its bytes are the same")
        h.check(os.stat(path).st_mode == modes[path], f"{path}: signing changed its mode")
        v = verify_pe(path, k["ca"])
        open(os.path.join(args.out, os.path.basename(path) + ".verify.txt"), "w").write(v.stdout + v.stderr)
        h.check(v.returncode == 0 and "Signature verification: ok" in v.stdout,
                f"osslsigncode verify refused {path}: {v.stdout[-600:]}{v.stderr}")
        for field in ("Text description: Quarvel", "URL description: https://", "Subject: /CN=Quarvel throwaway signer",
                      "Message digest algorithm  : SHA256"):
            h.check(field in v.stdout, f"{path}: the signature lacks '{field}'")
        h.log(f"verified {os.path.basename(path)}: Signature verification: ok (throwaway CA)")
    # A signature is all that signing adds: without it each program is the
    # build's, byte for byte, but for the PE checksum osslsigncode fills in
    # (NSIS leaves the installer's at 0) and the zeros that align the
    # signature to 8 bytes (the installer's packed data ends anywhere), so
    # the reproducible build stays checkable in a signed release.
    for path, src in ((exe, args.exe), (setup, args.setup)):
        bare = os.path.join(args.out, "removed-" + os.path.basename(path))
        ok(["osslsigncode", "remove-signature", "-in", path, "-out", bare])
        got, want = pe_without_checksum(bare), pe_without_checksum(src)
        h.check(got[:len(want)] == want and got[len(want):] == bytes(len(got) - len(want)) and len(got) % 8 == 0
                and len(got) - len(want) < 8, f"{path} without its signature differs from the build's {src}")
    h.check(sorted(os.listdir(d)) == sorted([exe_name, setup_name, "README.txt"]),
            f"signing left files behind: {sorted(os.listdir(d))}")

    # A byte changed in the code, or in the installer's packed data, after signing.
    for path, where in ((exe, lambda n: 0x1000 + n // 3), (setup, lambda n: n // 2)):
        bad = os.path.join(args.out, "tampered-" + os.path.basename(path))
        tamper(path, bad, where)
        v = verify_pe(bad, k["ca"])
        h.check(v.returncode != 0 and "Signature verification: ok" not in v.stdout,
                f"osslsigncode verify accepted {bad}, changed after signing")
        # Refused for the signed digest, not only for the PE checksum
        # (which anyone who changes a file can fill in again).
        digest_line = next((x.strip() for x in v.stdout.splitlines() if x.startswith("Calculated message digest")), "")
        h.check("MISMATCH" in digest_line, f"{bad}: the signed digest was not found to differ: {v.stdout[-800:]}")
        h.log(f"refused tampered {os.path.basename(path)}: {' '.join(digest_line.split())}")

    # ---- SHA256SUMS of the signed files, with gpg and minisign at once.
    sums = write_sums(d)
    r = sign("sums", sums, QUARVEL_GPG_KEY="release@quarvel.invalid", GNUPGHOME=k["gnupg"],
             QUARVEL_MINISIGN_KEY=k["ms_key"])
    h.check(r.returncode == 0, f"signing SHA256SUMS failed: {r.stdout}{r.stderr}")
    for line in r.stdout.splitlines():
        h.log(line)

    # As a player checks them: gpg holding only the published public key;
    # minisign with the public key on its command line.
    player = homes("player")
    ok(["gpg", "--homedir", player, "--batch", "--import", k["gpg_pub"]])
    ms_pub = open(k["ms_pub"]).read().splitlines()[1]

    def checks(sums_file, asc, minisig, pub=ms_pub):
        g = run(["gpg", "--homedir", player, "--batch", "--verify", asc, sums_file])
        m = run(["minisign", "-Vm", sums_file, "-x", minisig, "-P", pub])
        return g, m

    g, m = checks(sums, sums + ".asc", sums + ".minisig")
    h.check(g.returncode == 0 and "Good signature" in g.stderr, f"gpg --verify refused SHA256SUMS.asc: {g.stderr}")
    h.check(m.returncode == 0 and "Signature and comment signature verified" in m.stdout,
            f"minisign -V refused SHA256SUMS.minisig: {m.stdout}{m.stderr}")
    h.log("verified SHA256SUMS.asc:", next(x for x in g.stderr.splitlines() if "Good signature" in x).strip())
    h.log("verified SHA256SUMS.minisig:", m.stdout.splitlines()[0].strip())
    # And every file the sums name checks out.
    ok(["sha256sum", "--check", "--strict", "--quiet", "SHA256SUMS"], cwd=d)

    # One digit of the sums changed after signing: both refuse.
    bad = os.path.join(args.out, "SHA256SUMS.tampered")
    text = open(sums).read()
    open(bad, "w").write(("1" if text[0] != "1" else "2") + text[1:])
    g, m = checks(bad, sums + ".asc", sums + ".minisig")
    h.check(g.returncode != 0 and "BAD signature" in g.stderr, f"gpg --verify accepted a changed SHA256SUMS: {g.stderr}")
    h.check(m.returncode != 0, f"minisign -V accepted a changed SHA256SUMS: {m.stdout}")
    h.log("refused tampered SHA256SUMS:", next(x for x in g.stderr.splitlines() if "BAD" in x).strip(),
          "| minisign:", (m.stdout + m.stderr).strip().splitlines()[-1])

    # ---- Keys with passwords, given through the environment.
    d2 = fresh("passwords")
    sums2 = write_sums(d2)
    r = sign("sums", sums2, QUARVEL_GPG_KEY="locked@quarvel.invalid", GNUPGHOME=k["gnupg"], QUARVEL_GPG_PASS=GPG_PASS,
             QUARVEL_MINISIGN_KEY=k["ms_locked"], QUARVEL_MINISIGN_PASS=MINISIGN_PASS)
    h.check(r.returncode == 0, f"signing with keys that have passwords failed: {r.stdout}{r.stderr}")
    locked_pub = open(k["ms_locked_pub"]).read().splitlines()[1]
    g, m = checks(sums2, sums2 + ".asc", sums2 + ".minisig", pub=locked_pub)
    h.check(g.returncode == 0 and "locked@quarvel.invalid" in g.stderr,
            f"gpg --verify refused the passphrase key's signature: {g.stderr}")
    h.check(m.returncode == 0, f"minisign -V refused the password key's signature: {m.stdout}{m.stderr}")
    h.log("verified signatures made with keys that have passwords (gpg, minisign)")

    # ---- Signing asked for and impossible: one line, a status, the file as it was.
    d3 = fresh("failures")
    sums3 = write_sums(d3)
    exe3 = os.path.join(d3, exe_name)
    gpg_home = dict(GNUPGHOME=k["gnupg"])
    cases = [
        ("a PKCS#12 file with a wrong password", ("authenticode", exe3),
         dict(QUARVEL_SIGN_PKCS12=k["p12"], QUARVEL_SIGN_PASS="not the password"), "wrong password"),
        ("a PKCS#12 file and no password", ("authenticode", exe3),
         dict(QUARVEL_SIGN_PKCS12=k["p12"]), "QUARVEL_SIGN_PASS"),
        ("a key file that is not there", ("authenticode", exe3),
         dict(QUARVEL_SIGN_CERT=k["cert"], QUARVEL_SIGN_KEY=k["key"] + ".gone"), ".gone"),
        ("a time-stamping server that does not answer", ("authenticode", exe3),
         dict(QUARVEL_SIGN_CERT=k["cert"], QUARVEL_SIGN_KEY=k["key"],
              QUARVEL_SIGN_TIMESTAMP_URL=f"http://127.0.0.1:{closed_port()}/"), "timestamping failed"),
        ("a certificate without its key", ("authenticode", exe3),
         dict(QUARVEL_SIGN_CERT=k["cert"]), "QUARVEL_SIGN_KEY"),
        ("the README as a program", ("authenticode", os.path.join(d3, "README.txt")),
         dict(QUARVEL_SIGN_CERT=k["cert"], QUARVEL_SIGN_KEY=k["key"]), "not a Windows program"),
        ("a gpg key the keyring lacks", ("sums", sums3),
         dict(QUARVEL_GPG_KEY="nobody@quarvel.invalid", **gpg_home), "No secret key"),
        ("a gpg passphrase that is wrong", ("sums", sums3),
         dict(QUARVEL_GPG_KEY="locked@quarvel.invalid", QUARVEL_GPG_PASS="not the password", **gpg_home), "gpg"),
        ("an encrypted minisign key and no password", ("sums", sums3),
         dict(QUARVEL_MINISIGN_KEY=k["ms_locked"]), "QUARVEL_MINISIGN_PASS"),
        ("a minisign password that is wrong", ("sums", sums3),
         dict(QUARVEL_MINISIGN_KEY=k["ms_locked"], QUARVEL_MINISIGN_PASS="not the password"), "Wrong password"),
        ("a minisign key file that is not there", ("sums", sums3),
         dict(QUARVEL_MINISIGN_KEY=k["ms_key"] + ".gone"), ".gone"),
    ]
    # gpg's agent keeps a passphrase it was given for some minutes: forget
    # the one above, so that the wrong one is what the agent is told.
    ok(["gpgconf", "--homedir", k["gnupg"], "--reload", "gpg-agent"])
    before = state(d3)
    for what, argv, keys, says in cases:
        r = sign(*argv, **keys)
        lines = r.stderr.splitlines()
        h.check(r.returncode != 0, f"{what}: sign.sh ended with status 0 ({r.stdout!r})")
        h.check(len(lines) == 1 and lines[0].startswith("sign.sh: ") and says in lines[0],
                f"{what}: expected one line naming '{says}', got {r.stderr!r}")
        after = state(d3)
        h.check(after == before, f"{what}: the folder changed: "
                f"{sorted(n for n in set(before) | set(after) if before.get(n) != after.get(n))}")
        h.log(f"{what}: status {r.returncode}: {lines[0]}")

    # ---- No password on any command line (the shims saw every one).
    argv = open(sign.argv_log).read()
    h.check("osslsigncode sign" in argv and "gpg " in argv and "minisign -S" in argv,
            f"the shims saw no signing: {argv!r}")
    for secret in PASSWORDS:
        h.check(secret not in argv, f"a password stood on a command line: {argv!r}")
    h.log(f"no password on any of {len(argv.splitlines())} command lines of osslsigncode, gpg and minisign")


if __name__ == "__main__":
    h.run_main(test, parse)
