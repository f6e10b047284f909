// The unattended CT-e import over the import model: the model of the form's generation filled in
// the order the import screens' entry gives, then saved. No box opens while it runs: a message the
// import would show becomes the error its caller receives.
#include "purchases/U_ImportacaoCTeAutomatica.h"

#include <stdexcept>

#include "platform/db/FormatFloat.h"
#include "platform/ui/Messages.h"
#include "purchases/U_ImportacaoXml.h"

namespace compras {

namespace {

using Geracao = ImportacaoXml::Geracao;

Geracao GeracaoDoFormulario(const std::string& formulario) {
  if (formulario == "V3") return Geracao::V3;
  if (formulario == "V2") return Geracao::V2;
  if (formulario == "V1") return Geracao::V1;
  throw std::invalid_argument("Formulário de importação desconhecido: " + formulario);
}

// No box opens for a clerk who is not there: a question is answered No (nothing is chosen, e.g. the
// supplier's advances are left alone), any other box raises its text as the import's error.
class MensagensComoErro final : public ui::MessageService {
public:
  ui::MessageReply Show(const ui::MessageRequest& pedido) override {
    if (pedido.kind == ui::MessageKind::MessageDlg && (pedido.buttons & ui::mbNo)) return {ui::mrNo, {}};
    if (pedido.kind == ui::MessageKind::MessageBox && (pedido.buttons & ui::mbNo)) return {ui::IDNO, {}};
    throw std::runtime_error(pedido.text);
  }
};

std::string Data(double data) { return data > 0 ? db::FormatDateTime("dd/mm/yyyy", data) : std::string(); }

class ImportacaoCTeAutomatica final : public freight::ImportacaoNotaEntrada {
public:
  explicit ImportacaoCTeAutomatica(db::Database& base) : base_(&base) {}

  // The document read by the form as its opener reads it: a text that is no CT-e fails here.
  void Le(const std::string& formulario, const std::string& xml) override {
    ImportacaoXml modelo(GeracaoDoFormulario(formulario), *base_);
    modelo.CarregaXML(xml);
    modelo.ExecutaWS("CTE");
  }

  void Grava(const std::string& formulario, const freight::DadosImportacaoCTe& d) override {
    const Geracao geracao = GeracaoDoFormulario(formulario);
    // Created first: creating an import model ends any unattended import flagged before it.
    ImportacaoXml modelo(geracao, *base_);
    ContextoImportacaoAutomatica automatica;
    ui::ScopedMessageService semCaixas(std::make_shared<MensagensComoErro>());
    modelo.CodigoEmpresa = d.codigoEmpresa;
    modelo.UfEmpresa = d.ufEmpresa;
    modelo.nChaveAcesso = d.chaveAcesso;
    modelo.nEspecie = d.especie;
    modelo.CarregaXML(d.xml);
    modelo.ExecutaWS("CTE");
    // The screens' show: the automatic entry-tax switch, then the load (the legacy screen has no
    // automatic rules).
    if (geracao == Geracao::V1) {
      modelo.CarregaDadosNotaFiscalV1();
    } else {
      modelo.HabilitaDesabilitaImpostoEntradaAutomatico();
      if (geracao == Geracao::V3) {
        modelo.CarregaDadosNotaFiscal();
      } else {
        modelo.CarregaDadosNotaFiscalV2();
        modelo.HabilitaDesabilitaColunasImpostoAuto();
      }
    }
    modelo.edt_DataEmi = Data(d.dataEmissao);
    // The legacy screen enters the CT-e on its issue date.
    modelo.edt_Data = Data(geracao == Geracao::V1 ? d.dataEmissao : d.dataEntrada);
    // The 4.00 screen decides the automatic rules again when its entry date changes.
    if (geracao == Geracao::V3) modelo.HabilitaDesabilitaImpostoEntradaAutomatico();
    double categoria = 0;
    if (!db::TryStrToFloat(d.categoriaEntrada, categoria)) categoria = 0;
    modelo.edt_CategoriaEntrada = categoria;
    modelo.edt_CategoriaEntradaExit();
    if (geracao == Geracao::V3) {
      double conta = 0;
      if (!db::TryStrToFloat(d.conta, conta)) conta = 0;
      modelo.MultiCte_CONTA = conta;
      modelo.MultiCte_OBJETO_CUSTO = d.objetoCusto;
      modelo.MultiCte_DESCR_CONTA_CONTABIL_MC = d.descricaoConta;
      modelo.MultiCte_DESCR_OBJETO_CUSTO_MC = d.descricaoObjetoCusto;
    }
    try {
      modelo.GravaNota();
    } catch (const std::exception& e) {
      // Saved but not closed: the caller keeps the invoice and records the error.
      if (modelo.ImportadaComInconsistencias && modelo.SequencialNotaEntrada > 0)
        throw freight::NotaImportadaComInconsistencias(e.what());
      throw;
    }
  }

private:
  db::Database* base_;
};

}  // namespace

std::unique_ptr<freight::ImportacaoNotaEntrada> AbreImportacaoCTeAutomatica(db::Database& base) {
  return std::make_unique<ImportacaoCTeAutomatica>(base);
}

}  // namespace compras
