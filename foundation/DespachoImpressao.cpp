#include "foundation/DespachoImpressao.h"

#include "foundation/LibraryApplication.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

const FalhaDespacho kFalhaNotas{"Não foi possível executar a impressão da(s) nota(s)!", ""};
const FalhaDespacho kFalhaDuplicatas{"Não foi possível executar a impressão da(s) duplicata(s)!", ""};
const FalhaDespacho kFalhaBoletos{"Não foi possível executar a impressão de boletos do banco", "Erro na impressão"};

namespace {

std::string Apara(const std::string& s) {
  const auto inicio = s.find_first_not_of(" \t\r\n");
  if (inicio == std::string::npos) return {};
  return s.substr(inicio, s.find_last_not_of(" \t\r\n") - inicio + 1);
}

}  // namespace

void ChamaExportacaoImpressao(const std::string& nome, TipoImpressao tipo, void* primeiro, void* segundo) {
  // A configuration column's name is read without the blanks around it; a bank's as it is stored.
  const std::string n = tipo == TipoImpressao::BoletosBanco ? nome : Apara(nome);
  const ExportacaoImpressao* e = n.empty() ? nullptr : ExportacaoImpressaoDisponivel(n, tipo);
  // A bank's slips may be a bank's layout or a customer's: both take the titles and the printer.
  if (!e && !n.empty() && tipo == TipoImpressao::BoletosBanco)
    e = ExportacaoImpressaoDisponivel(n, TipoImpressao::BoletoCliente);
  if (!e) throw ErroCarregandoDll();
  if (ArgumentosImpressao(tipo) == 2)
    e->dois(primeiro, segundo);
  else
    e->um(primeiro);
}

bool DespachaImpressao(const std::function<db::Value()>& origem, TipoImpressao tipo, void* primeiro, void* segundo,
                       const FalhaDespacho& falha) {
  try {
    const db::Value nome = origem();
    ChamaExportacaoImpressao(nome.IsNull() ? std::string() : nome.AsString(), tipo, primeiro, segundo);
    return true;
  } catch (const ErroCarregandoDll&) {
    if (falha.titulo.empty())
      ui::MessageDlg(falha.texto, ui::mtError, ui::mbOK);
    else
      Application->MessageBox(falha.texto, falha.titulo, ui::MB_ICONWARNING);
    return false;
  }
}
