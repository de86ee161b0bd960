#!/usr/bin/python3
# HTTPS server on 127.0.0.1 for the tests. Makes its own self-signed
# certificate (servidor.crt) in its folder, keeps every request it receives
# as <n>.json (method, target, headers in order, body in base64) and answers
# each path with what respostas.json says: {"<end of path>": [status, body]},
# 200 with an empty body when no entry matches.
import argparse
import base64
import http.server
import json
import os
import ssl
import subprocess
import sys
import threading

ap = argparse.ArgumentParser()
ap.add_argument("--pasta", required=True)
args = ap.parse_args()

cert = os.path.join(args.pasta, "servidor.crt")
chave = os.path.join(args.pasta, "servidor.key")
subprocess.run(
    ["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
     "-keyout", chave, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
     "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"],
    check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

trava = threading.Lock()
contagem = [0]


def resposta_para(caminho):
    try:
        with open(os.path.join(args.pasta, "respostas.json")) as f:
            respostas = json.load(f)
    except FileNotFoundError:
        respostas = {}
    for fim, (status, corpo) in respostas.items():
        if caminho.endswith(fim):
            return status, corpo
    return 200, ""


class Atende(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_POST(self):
        tamanho = int(self.headers.get("Content-Length", "0"))
        corpo = self.rfile.read(tamanho)
        with trava:
            contagem[0] += 1
            n = contagem[0]
        pedido = {
            "metodo": self.command,
            "alvo": self.path,
            "cabecalhos": [[k, v] for k, v in self.headers.items()],
            "corpo": base64.b64encode(corpo).decode(),
        }
        with open(os.path.join(args.pasta, "%d.json" % n), "w") as f:
            json.dump(pedido, f)
        status, texto = resposta_para(self.path.split("?")[0])
        dados = texto.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(dados)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(dados)

    # A download (GET) is recorded and answered the same way, without a body.
    do_GET = do_POST

    def log_message(self, *a):
        pass


servidor = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Atende)
contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
contexto.load_cert_chain(cert, chave)
servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
threading.Thread(target=servidor.serve_forever, daemon=True).start()
print("PORTA %d" % servidor.server_address[1], flush=True)
try:
    sys.stdin.read()  # ends when the test closes our stdin or kills us
finally:
    servidor.shutdown()
