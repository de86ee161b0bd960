#!/usr/bin/python3
# SMTP server on 127.0.0.1 for the tests: keeps every message it accepts as
# <n>.eml with its envelope in <n>.json. Optional AUTH with one user.
import argparse
import asyncio
import json
import os
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

ap = argparse.ArgumentParser()
ap.add_argument("--pasta", required=True)
ap.add_argument("--usuario")
ap.add_argument("--senha")
args = ap.parse_args()


class Guarda:
    def __init__(self):
        self.n = 0

    async def handle_DATA(self, server, session, envelope):
        self.n += 1
        base = os.path.join(args.pasta, str(self.n))
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        with open(base + ".json", "w") as f:
            json.dump({"de": envelope.mail_from, "para": envelope.rcpt_tos}, f)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        # The tests' way to see a recipient the server refuses.
        if address.lower().startswith("recusado@"):
            return "550 5.1.1 mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"


def autentica(server, session, envelope, mechanism, auth_data):
    if not isinstance(auth_data, LoginPassword):
        return AuthResult(success=False, handled=False)
    ok = auth_data.login.decode() == args.usuario and auth_data.password.decode() == args.senha
    return AuthResult(success=ok, handled=False)


kwargs = {}
if args.usuario:
    kwargs = dict(authenticator=autentica, auth_required=True, auth_require_tls=False)
import socket
with socket.socket() as s:
    s.bind(("127.0.0.1", 0))
    porta = s.getsockname()[1]
controller = Controller(Guarda(), hostname="127.0.0.1", port=porta, **kwargs)
controller.start()
print("PORTA %d" % porta, flush=True)
try:
    sys.stdin.read()  # ends when the test closes our stdin or kills us
finally:
    controller.stop()
