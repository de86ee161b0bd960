#!/usr/bin/env python3
"""scripts/nomesunicos over small trees: one name defined twice must fail, the
look-alikes that define nothing twice must pass."""
import os
import subprocess
import sys
import tempfile
import unittest

RAIZ = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NOMESUNICOS = os.path.join(RAIZ, 'scripts', 'nomesunicos')
# The trees are written as the layering check's tests write theirs.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(RAIZ, 'tests', 'camadas'))
from camadas_test import monta  # noqa: E402

# Two subsystems, each with a type of its own, the same short name in their
# own namespaces, and what only looks like a second definition.
LIMPA = {
    'src/clinic/medicamentos.h':
        'namespace velkor {\nclass TDm;\nstruct Medicamento {\n    QString nome;\n    struct Lido {};\n};\n'
        'enum class Via : int { Oral, Interna };\n}  // namespace velkor\n',
    'src/partners/postagemapp.h':
        '#pragma once\nnamespace velkor::parceiros {\n// struct Medicamento { };\n'
        'struct Medicamento {\n    QString descricao;\n};\n}  // namespace velkor::parceiros\n'
        'namespace velkor {\nstruct Medicamento;\nclass Via;\nusing parceiros::Medicamento;\n'
        'const char *t = "struct Via {";\nstruct Lido *lido();\n}\n',
    'src/partners/postagemapp.cpp':
        'namespace velkor {\nnamespace {\nstruct Medicamento {\n    int n;\n};\n}  // namespace\n'
        'void f()\n{\n    struct Via {\n        int x;\n    };\n}\n'
        'template <>\nstruct Tratado<Medicamento> {\n};\n}\n',
    'src/reports/contacorrente.h':
        'namespace velkor {\nnamespace relatorios {\nstruct ContaCorrente {\n};\n}\n'
        'template <class T>\nclass Grade : public Base<T, 2> {\n};\n}\n',
    'src/finance/contas.h':
        'namespace velkor::financeiro {\nstruct ContaCorrente final : Conta {\n};\n}\n'
        'namespace velkor {\nusing FabricaConta = int;\n}\n',
}

# (the case, the file added, its text, the qualified name, the two places)
COLISOES = [
    ('struct em dois subsistemas', 'src/services/funerais.h',
     'namespace velkor {\nstruct Medicamento {\n    int x;\n};\n}\n', 'velkor::Medicamento',
     'src/clinic/medicamentos.h:3', 'src/services/funerais.h:2'),
    ('classe com base e enum', 'src/members/vias.h',
     'namespace velkor {\n\nenum class Via : quint8 {\n    Oral\n};\n}\n', 'velkor::Via',
     'src/clinic/medicamentos.h:7', 'src/members/vias.h:3'),
    ('namespace aninhado por extenso', 'src/reports/outra.cpp',
     'namespace velkor {\nnamespace parceiros {\nclass Medicamento : public QObject\n{\n};\n}\n}\n',
     'velkor::parceiros::Medicamento', 'src/partners/postagemapp.h:4', 'src/reports/outra.cpp:3'),
    ('cpp fora do namespace anônimo', 'src/finance/caixa.cpp',
     'namespace velkor::relatorios {\nnamespace {\nint x;\n}\nstruct ContaCorrente {\n};\n}\n',
     'velkor::relatorios::ContaCorrente', 'src/finance/caixa.cpp:5', 'src/reports/contacorrente.h:3'),
    ('apelido com o mesmo nome', 'src/bankslips/modulobanco.h',
     'namespace velkor {\nusing FabricaConta = std::function<void()>;\n}\n', 'velkor::FabricaConta',
     'src/bankslips/modulobanco.h:2', 'src/finance/contas.h:6'),
    ('typedef com o mesmo nome', 'tests/finance/apoio.h',
     'namespace velkor {\ntypedef std::vector<int> FabricaConta;\n}\n', 'velkor::FabricaConta',
     'src/finance/contas.h:6', 'tests/finance/apoio.h:2'),
]


def roda(pasta):
    p = subprocess.run([sys.executable, NOMESUNICOS, '--raiz', pasta], capture_output=True, text=True)
    return p.returncode, p.stdout


class NomesUnicos(unittest.TestCase):
    def test_arvore_sem_repeticao_passa(self):
        with tempfile.TemporaryDirectory() as pasta:
            monta(pasta, LIMPA)
            self.assertEqual(roda(pasta), (0, ''))

    def test_cada_repeticao_falha_e_nomeia_os_dois_lugares(self):
        for caso, rel, texto, nome, primeiro, segundo in COLISOES:
            with self.subTest(caso), tempfile.TemporaryDirectory() as pasta:
                monta(pasta, {**LIMPA, rel: texto})
                codigo, saida = roda(pasta)
                self.assertEqual(codigo, 1, saida)
                linhas = saida.splitlines()
                self.assertEqual(len(linhas), 1, saida)
                self.assertIn(f' {nome} ', linhas[0])
                self.assertIn(primeiro, linhas[0])
                self.assertIn(segundo, linhas[0])


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1])
