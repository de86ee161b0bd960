#!/usr/bin/python3
# FTP server on 127.0.0.1 for the tests, serving the folder given with
# --pasta to one user. Prints "PORTA n" when ready; ends when stdin closes.
import argparse
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

ap = argparse.ArgumentParser()
ap.add_argument("--pasta", required=True)
ap.add_argument("--usuario", default="velkor")
ap.add_argument("--senha", default="v1e2k3")
args = ap.parse_args()

autorizador = DummyAuthorizer()
autorizador.add_user(args.usuario, args.senha, args.pasta, perm="elr")
FTPHandler.authorizer = autorizador
FTPHandler.passive_ports = None
FTPHandler.banner = "velkor test ftp"
servidor = FTPServer(("127.0.0.1", 0), FTPHandler)
porta = servidor.socket.getsockname()[1]


def espera_fim():
    sys.stdin.read()
    servidor.close_all()


threading.Thread(target=espera_fim, daemon=True).start()
print("PORTA %d" % porta, flush=True)
try:
    servidor.serve_forever(timeout=0.2)
except Exception:
    pass
