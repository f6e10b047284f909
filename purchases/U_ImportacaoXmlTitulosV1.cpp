// The legacy screen's payable titles: the load's titles (an NF-e's duplicates, a CT-e's charge or its
// carrier's instalment rule) and the titles a CT-e's category exit makes again. The rows themselves
// are built as on the newer screens (U_ImportacaoXmlTitulos.cpp), amounts in whole cents.
#include <string>

#include "platform/db/FormatFloat.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlTransportadora.h"

namespace compras {

namespace {

// The category in force as a number; none yet (or not a number) reads as 0.
double Categoria(const db::Value& v) {
  if (v.IsNull()) return 0;
  if (v.IsText()) {
    double d = 0;
    return db::TryStrToFloat(v.AsString(), d) ? d : 0;
  }
  return v.AsFloat();
}

bool GeraTituloFreteAuto(db::Query& q) {
  return !q.IsEmpty() && q.FieldByName("GERA_TITULO_FRETE_AUTO").AsInteger() == 1;
}

}  // namespace

void ImportacaoXml::CarregaTitulosV1() {
  RxMTitulos.EmptyTable();
  // The emitter entity's name, as the header shows it.
  const std::string nome = L_Remetente;
  if (TipoDocumentoXML != "CTe") {
    if (DocXML200) AcrescentaDuplicatasNFe(DocXML200->Get_NFe()->Get_InfNFe(), codigo_fornecedor, nome);
    return;
  }
  AbreParcelasTransportadora(Q_VerificaTransportadora, codigo_fornecedor, Categoria(FSeqCategoriaEntrada));
  sbInserirTitulo_Enabled = sbExcluirTitulo_Enabled = true;
  if (GeraTituloFreteAuto(Q_VerificaTransportadora)) {
    sbInserirTitulo_Enabled = sbExcluirTitulo_Enabled = false;
    AcrescentaParcelasTransportadora(Q_VerificaTransportadora, 0, codigo_fornecedor, nome, 1, true);
    return;
  }
  if (DocXMLCTe104) AcrescentaCobrancaCTe(DocXMLCTe104->Get_CTe()->Get_InfCte(), codigo_fornecedor, nome, 1, 0);
}

void ImportacaoXml::geraTitulosAutomaticosV1() {
  if (TipoDocumentoXML != "CTe") return;
  AbreParcelasTransportadora(Q_VerificaTransportadora, codigo_fornecedor, edt_CategoriaEntrada);
  sbInserirTitulo_Enabled = sbExcluirTitulo_Enabled = TitulosAlteraveis = true;
  if (RxMTitulos.State() != db::DataSetState::Browse) RxMTitulos.Cancel();
  RxMTitulos.EmptyTable();
  // The carrier's name, empty when the supplier is no carrier.
  const std::string transportadora = Q_VerificaTransportadora.IsEmpty()
                                         ? std::string()
                                         : Q_VerificaTransportadora.FieldByName("RAZAO_SOCIAL").AsString();
  if (GeraTituloFreteAuto(Q_VerificaTransportadora)) {
    sbInserirTitulo_Enabled = sbExcluirTitulo_Enabled = TitulosAlteraveis = false;
    AcrescentaParcelasTransportadora(Q_VerificaTransportadora, 0, codigo_fornecedor, transportadora, 0, false);
    return;
  }
  if (DocXMLCTe104)
    AcrescentaCobrancaCTe(DocXMLCTe104->Get_CTe()->Get_InfCte(), codigo_fornecedor, transportadora, 0, 0);
}

}  // namespace compras
