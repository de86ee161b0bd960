#!/usr/bin/env python3
"""scripts/camadas over small trees, each breaking one boundary on purpose."""
import os
import subprocess
import sys
import tempfile
import unittest

RAIZ = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CAMADAS = os.path.join(RAIZ, 'scripts', 'camadas')
QT = sys.argv[1] if len(sys.argv) > 1 and os.path.isdir(sys.argv[1]) else '/usr/include/x86_64-linux-gnu/qt6'

# A tree that keeps every rule: a rule and a screen per subsystem, a
# registered screen opened by name.
LIMPA = {
    'src/core/base/textos.h': '#include <QString>\n',
    'src/core/report/layout.h': '#include "core/base/textos.h"\n#include <QImage>\n',
    # The custody of a local file sits over the connection, below the network.
    'src/core/custodia/reservalocal.h': '#include "core/database/arquivolocal.h"\n',
    'src/core/network/atualizacao.h': '#include "core/custodia/reservalocal.h"\n',
    'src/bankslips/titulo.h': '#include "core/base/textos.h"\n',
    'src/bankslips/banks/banco341.cpp': '#include "bankslips/titulo.h"\n',
    'src/bankslips/telas/frmgerarboleto.cpp': '#include "bankslips/titulo.h"\n#include <QDialog>\n',
    'src/members/parcelas.cpp': '#include "admin/senhas.h"\n#include "core/report/layout.h"\n#include <QSqlQuery>\n',
    'src/admin/senhas.h': '#include <QString>\n',
    'src/members/telas/telasassociado.cpp':
        '#include "members/parcelas.h"\nvoid f() { RegistraTela(QStringLiteral("TFrmCadAssociado"), nullptr); }\n',
    'src/members/telas/frmassociado.cpp':
        '#include <QWidget>\nvoid g() { ExecutaAcao(QStringLiteral("TFrmCadAssociado"), nullptr); }\n',
    'tests/members/parcelas_test.cpp': '#include "members/parcelas.h"\n#include <QtTest>\n',
    'tests/members/telas/frmassociado_test.cpp': '#include "members/telas/frmassociado.h"\n#include <QLineEdit>\n',
    # The reports' tests import returns into the desks they check.
    'tests/reports/caixa_test.cpp': '#include "bankslips/retorno/importacaoretorno.h"\n',
}

# (the case, the file that breaks it, its text, what the fault line says)
QUEBRAS = [
    ('modelo de boleto inclui tela de boleto', 'src/bankslips/remessa.cpp',
     '#include "bankslips/telas/frmgerarboleto.h"\n', 'bankslips não pode incluir'),
    ('módulo de banco inclui a impressão', 'src/bankslips/banks/banco001.cpp',
     '#include "bankslips/impressao/layoutboleto.h"\n', 'bankslips não pode incluir'),
    ('regra inclui tela do próprio subsistema', 'src/members/tarefas.cpp',
     '#include "members/telas/frmtarefa.h"\n', 'members não pode incluir'),
    ('regra inclui o shell', 'src/finance/caixadiario.cpp',
     '#include "core/shell/aguarde.h"\n', 'finance não pode incluir'),
    ('regra usa widgets', 'src/services/funerais.cpp', '#include <QLineEdit>\n', 'não pode usar QtWidgets'),
    ('regra usa impressora', 'src/members/carterinhas.cpp', '#include <QPrinter>\n', 'não pode usar QtPrintSupport'),
    ('regra usa gráficos', 'src/finance/resumo.cpp', '#include <QtCharts/QChart>\n', 'não pode usar QtCharts'),
    ('teste de regra usa widgets', 'tests/members/tarefas_test.cpp', '#include <QPushButton>\n',
     'não pode usar QtWidgets'),
    ('relatório inclui a importação de retorno', 'src/reports/fechamentocaixa.cpp',
     '#include "bankslips/retorno/importacaoretorno.h"\n', 'reports não pode incluir'),
    ('subsistema inclui um acima dele', 'src/admin/empresa.cpp', '#include "members/parcelas.h"\n',
     'admin não pode incluir'),
    ('camada baixa do núcleo inclui uma alta', 'src/core/database/dm.cpp', '#include "core/report/layout.h"\n',
     'core/database não pode incluir'),
    ('conexão inclui a custódia do arquivo local', 'src/core/database/dm.cpp',
     '#include "core/custodia/reservalocal.h"\n', 'core/database não pode incluir'),
    ('custódia inclui a rede', 'src/core/custodia/preparabanco.cpp', '#include "core/network/atualizacao.h"\n',
     'core/custodia não pode incluir'),
    ('custódia usa widgets', 'src/core/custodia/chavecifra.cpp', '#include <QMessageBox>\n',
     'não pode usar QtWidgets'),
    ('motor de relatório usa widgets', 'src/core/report/destino.cpp', '#include <QDialog>\n',
     'não pode usar QtWidgets'),
    ('tela lê linhas', 'src/members/telas/frmcobranca.cpp',
     'void h() { auto l = LeLinhas(Dm(), sql); }\n', 'tela com SQL'),
    ('tela executa SQL', 'src/finance/telas/janelascaixa.cpp',
     'void h() { Dm().executa(sql); }\n', 'tela com SQL'),
    ('tela abre nome não registrado', 'src/members/telas/frmcadassociado.cpp',
     'void h() { ExecutaAcao(QStringLiteral("TFrmFantasma"), nullptr); }\n', 'não é registrado'),
    ('tela oferece nome não registrado', 'src/members/telas/frmcadassociado.cpp',
     'bool h() { return AcaoDisponivel(QStringLiteral("TFrmOutroFantasma")); }\n', 'não é registrado'),
]


def monta(pasta, arquivos):
    for rel, texto in arquivos.items():
        caminho = os.path.join(pasta, rel)
        os.makedirs(os.path.dirname(caminho), exist_ok=True)
        with open(caminho, 'w', encoding='utf-8') as f:
            f.write(texto)


def roda(pasta, qt=QT):
    p = subprocess.run([sys.executable, CAMADAS, '--raiz', pasta, '--qt', qt], capture_output=True, text=True)
    return p.returncode, p.stdout


class Camadas(unittest.TestCase):
    def test_arvore_limpa_passa(self):
        with tempfile.TemporaryDirectory() as pasta:
            monta(pasta, LIMPA)
            self.assertEqual(roda(pasta), (0, ''))

    def test_cada_quebra_falha_e_nomeia_o_arquivo(self):
        for caso, rel, texto, falta in QUEBRAS:
            with self.subTest(caso), tempfile.TemporaryDirectory() as pasta:
                monta(pasta, {**LIMPA, rel: texto})
                codigo, saida = roda(pasta)
                self.assertEqual(codigo, 1, saida)
                self.assertIn(rel + ':1: ', saida)
                self.assertIn(falta, saida)

    def test_registro_por_constante_conta(self):
        with tempfile.TemporaryDirectory() as pasta:
            monta(pasta, {**LIMPA, 'src/members/telas/impressoassociado.cpp':
                          'const QString Tela = QStringLiteral("TFrmImpAssociado");\n'
                          'void r() { RegistraImpressao(Tela, {}); }\n'
                          'void s() { ExecutaAcao(QStringLiteral("TFrmImpAssociado"), nullptr); }\n'})
            self.assertEqual(roda(pasta), (0, ''))

    def test_sem_cabecalhos_do_qt_nao_passa(self):
        with tempfile.TemporaryDirectory() as pasta:
            monta(pasta, LIMPA)
            codigo, saida = roda(pasta, os.path.join(pasta, 'sem-qt'))
            self.assertEqual(codigo, 2)
            self.assertIn('cabeçalhos do Qt não encontrados', saida)


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1])
