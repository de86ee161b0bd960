#pragma once
// Message boxes: 1 "Informação", 2 "Alerta", 3 "Erro"; and the yes/no question
// captioned "Confirmação". Rules below the shell only reach the user through
// here: the shell installs the boxes at start-up.

#include <QString>

#include <functional>

namespace velkor {

enum TipoMensagem { MsgInformacao = 1, MsgAlerta = 2, MsgErro = 3, MsgPergunta = 10 };

// The buttons a box answers with (the same numbers as QMessageBox's).
enum BotaoMensagem { BotaoOk = 0x00000400, BotaoSim = 0x00004000, BotaoNao = 0x00010000 };

// Shows the box and returns the button pressed; any other kind shows nothing
// and returns 0.
int Mensagem(const QString &texto, int tipo);
// Yes/No question; true for Yes. Captioned "Confirmação" unless told otherwise.
bool Pergunta(const QString &texto, const QString &titulo = {});

// What shows a box: the text, the kind and, for questions, the caption.
using ExibeMensagem = std::function<int(const QString &texto, int tipo, const QString &titulo)>;
// Installed once by the shell. Without one (the database tool, widget-free
// tests) boxes go to the standard error output and questions answer No.
void DefineExibidorMensagem(ExibeMensagem exibidor);

// Runs before every box and question is shown (or captured): the data layer
// ends there what must not stay open while the user reads. Installed once.
void DefineAntesDaMensagem(std::function<void()> antes);

// Replaces the boxes by a function (tests, batch runs); an empty one restores them.
using CapturaMensagem = std::function<int(const QString &texto, int tipo)>;
void DefineCapturaMensagem(CapturaMensagem captura);

}  // namespace velkor
