#include "core/forms/consultaf2.h"

#include "core/forms/abreformulario.h"
#include "core/shell/teclado.h"
#include "core/base/logerro.h"
#include "core/base/sessao.h"
#include "core/base/mensagem.h"

#include <QApplication>
#include <QLineEdit>

#include <map>
#include <memory>

namespace velkor {

namespace {
std::map<int, FabricaListaDaBusca> &registro()
{
    static std::map<int, FabricaListaDaBusca> r;
    return r;
}
}  // namespace

void RegistraConsultaF2(int tipo, FabricaLista fabrica)
{
    registro()[tipo] = [fabrica = std::move(fabrica)](QWidget *owner, const QString &) { return fabrica(owner); };
}

void RegistraConsultaF2DaBusca(int tipo, FabricaListaDaBusca fabrica) { registro()[tipo] = std::move(fabrica); }

bool ConsultaF2Registrada(int tipo) { return registro().count(tipo) > 0; }

qint64 ConsultaF2(int tipo, QLineEdit *edit, const QString &busca)
{
    const auto it = registro().find(tipo);
    if (it == registro().end()) {
        Mensagem(QStringLiteral("Consulta não disponível."), MsgInformacao);
        return 0;
    }
    sessao().CodigoSelecionado = 0;
    {
        std::unique_ptr<QDialog> lista(it->second(nullptr, busca));
        PreparaFormulario(lista.get(), 1, 0, 0);
        lista->exec();
    }
    const qint64 codigo = sessao().CodigoSelecionado;
    if (codigo <= 0 || !edit) return codigo > 0 ? codigo : 0;
    if (edit->window()->isVisible()) QApplication::setActiveWindow(edit->window());
    if (!edit->hasFocus()) edit->setFocus(Qt::OtherFocusReason);
    edit->setText(QString::number(codigo));
    ProximoControle(edit->window(), edit);
    return codigo;
}

}  // namespace velkor
