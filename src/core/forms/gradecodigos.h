#pragma once
// A record's list of codes in a string grid (a doctor's specialities, an exam
// group's exams): "Código" and the description, always at least one data row
// (an empty first row is an empty list). The include refuses a code already
// listed; Delete on the grid asks and removes the selected row.

#include <QList>
#include <QObject>
#include <QString>

namespace velkor {

class TZNStg;

struct TextosGradeCodigos {
    QString titulo;     // the description column's title
    QString repetido;   // the code is already listed
    QString selecione;  // Delete on an empty list
    QString pergunta;   // before removing a row
    QString tituloPergunta = {};  // its caption; empty: the usual one
};

class GradeCodigos : public QObject {
    Q_OBJECT
public:
    GradeCodigos(TZNStg *grade, TextosGradeCodigos textos);

    // False, after the refusal, when the code is already listed.
    bool inclui(qint64 codigo, const QString &descricao);
    void excluiSelecionado();
    void limpa();
    // The code of every data row; 0 for an empty row.
    QList<qint64> codigos() const;
    TZNStg *grade() const { return m_grade; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool vazia() const;
    void celula(int linha, int coluna, const QString &texto);

    TZNStg *m_grade;
    TextosGradeCodigos m_textos;
};

}  // namespace velkor
