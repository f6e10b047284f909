// TF_Fretes_CTRC_Detalhe: the parties with their rural properties, the towns, the vehicle,
// carrier, driver and trip, the observation buttons and the lookups of the dialog's fields.
#include <cmath>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "freight/U_Fretes_CTRC.h"
#include "freight/U_Fretes_CTRC_Detalhe.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace {

db::Database& Banco() { return DataModule_Library->Database1; }

// The list form is found through the dialog's owner. An owner of another type falls back to the
// global F_Fretes_CTRC, so code here reaches the list's queries through this function and not
// through the global directly.
TF_Fretes_CTRC* Lista(const ui::Component* dialogo) {
  if (auto* l = dynamic_cast<TF_Fretes_CTRC*>(dialogo->Owner())) return l;
  return F_Fretes_CTRC;
}

// Null and empty text both read as 0, so a caller that must tell a missing value from a typed zero
// has to test the field itself first.
double Num(const db::Field& f) { return f.IsNull() || f.AsString().empty() ? 0 : f.AsFloat(); }

// Reads one column of the entity's record as text. Every call is a lookup of its own, so a method
// that needs six columns makes six of them.
std::string Entidade(const db::Value& id, const char* campo) {
  return BuscaCampo("TALVO_VEN.ENTIDADE", campo, "ID_ENTIDADE", id).AsString();
}

// The entity's address as the bills keep it: street, a blank and the number (empty without either).
std::string EnderecoEntidade(const db::Value& id) {
  // A street without a number is dropped as a whole: "RUA A" and "12" give "RUA A 12", while "RUA
  // A" with a blank number gives an empty address, not "RUA A".
  const std::string endereco = Entidade(id, "ENDERECO"), numero = Entidade(id, "NUMERO");
  return endereco.empty() || numero.empty() ? std::string() : endereco + " " + numero;
}

// The search form is made at the first lookup and kept in the global pointer, so later lookups
// reuse the same form. It is created with the application, not with the dialog that asked for it.
TF_PesquisaGlobal2& Pesquisa2(ui::Component* dono) {
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(dono->GetApplication());
  return *F_PesquisaGlobal2;
}

}  // namespace

// Fills display edits only and writes nothing to the bill. PropriedadeRemetenteExit writes over
// all of these edits except the name, so when the sender has a rural property that method must run
// after this one.
void TF_Fretes_CTRC_Detalhe::RemetenteExit() {
  const db::Value id(Numero("ID_ENTIDADE_REMETENTE"));
  edtNomeRemetente->SetText(Entidade(id, "NOME"));
  edtEnderecoRemetente->SetText(EnderecoEntidade(id));
  edtCidadeRemetente->SetText(Entidade(id, "CIDADE"));
  edtUFRemetente->SetText(Entidade(id, "UF"));
  edtCNPJRemetente->SetText(Entidade(id, "CPF_CNPJ"));
  edtIERemetente->SetText(Entidade(id, "RG_INSCRICAO"));
}

void TF_Fretes_CTRC_Detalhe::DestinatarioExit() {
  db::Query& q = Fretes();
  const db::Value id(Numero("ID_ENTIDADE_DESTINATARIO"));
  edtNomeDestinatario->SetText(Entidade(id, "NOME"));
  // The address is part of the bill, so it is copied only when the recipient changed or the bill
  // is new. Leaving the field of an old bill untouched keeps the address it was stored with, even
  // if the entity has moved since. An id of 0 also leaves the address as it is.
  if (Mudou("ID_ENTIDADE_DESTINATARIO") && id.AsFloat() != 0) {
    Edita();
    q.FieldByName("ENDERECO_DESTINATARIO").SetAsString(EnderecoEntidade(id));
    q.FieldByName("CIDADE_DESTINATARIO").SetAsString(Entidade(id, "CIDADE"));
    q.FieldByName("UF_DESTINATARIO").SetAsString(Entidade(id, "UF"));
  }
  // These two edits are not taken from the bill, so they are refreshed at every exit, changed
  // recipient or not.
  edtCNPJDestinatario->SetText(Entidade(id, "CPF_CNPJ"));
  edtIEDestinatario->SetText(Entidade(id, "RG_INSCRICAO"));
  // A recipient abroad has its delivery address typed.
  const bool exterior = Entidade(id, "TIPO_ENTIDADE") == "E";
  // The lock is set in both directions at each exit: going from a recipient abroad to a domestic
  // one makes the three edits read-only again and takes them out of the Tab order.
  for (const char* c : {"ENDERECO_DESTINATARIO", "CIDADE_DESTINATARIO", "UF_DESTINATARIO"}) {
    Edits[c]->SetReadOnly(!exterior);
    Edits[c]->SetTabStop(exterior);
  }
}

void TF_Fretes_CTRC_Detalhe::ConsignatarioExit() {
  db::Query& q = Fretes();
  const db::Value id(Numero("ID_ENTIDADE_CONSIGNATARIO"));
  // Runs even for an unchanged consignee, because the name, the CPF/CNPJ and the inscription are
  // copied into the bill at every exit. Only the address waits for a change, so that an old bill
  // keeps its own. Unlike the recipient's exit, there is no test for an id of 0.
  Edita();
  q.FieldByName("NOME_CONSIGNATARIO").SetAsString(Entidade(id, "NOME"));
  if (Mudou("ID_ENTIDADE_CONSIGNATARIO")) {
    q.FieldByName("ENDERECO_CONSIGNATARIO").SetAsString(EnderecoEntidade(id));
    q.FieldByName("CIDADE_CONSIGNATARIO").SetAsString(Entidade(id, "CIDADE"));
    q.FieldByName("UF_CONSIGNATARIO").SetAsString(Entidade(id, "UF"));
  }
  q.FieldByName("CPF_CNPJ_CONSIGNATARIO").SetAsString(Entidade(id, "CPF_CNPJ"));
  q.FieldByName("RG_INSC_CONSIGNATARIO").SetAsString(Entidade(id, "RG_INSCRICAO"));
}

// One field name is the key to the edit, the button and the label of a party's property, so the
// three maps must all hold it under the same name. Indexing a map with a missing key would insert
// a null pointer.
void TF_Fretes_CTRC_Detalhe::PropriedadeRuralClick(bool remetente) {
  ui::DBCheckBox* c = remetente ? cbRuralRemetente : cbRuralDestinatario;
  const char* campo = remetente ? "ID_PROPRIEDADE_REMETENTE" : "ID_PROPRIEDADE_DESTINATARIO";
  const bool rural = c->Checked();
  Edits[campo]->SetVisible(rural);
  Botoes[campo]->SetVisible(rural);
  rotulos_[campo]->SetVisible(rural);
  // A hidden property must not stay in the bill, so it is cleared. The null test keeps a bill that
  // has no property from being put in edit for nothing.
  if (!rural && !Fretes().FieldByName(campo).IsNull()) {
    Edita();
    Fretes().FieldByName(campo).Clear();
  }
}

void TF_Fretes_CTRC_Detalhe::EscolhePropriedade(ui::Component* sender) {
  // The sender's button is the only one compared; whatever else is passed counts as the
  // recipient's.
  const bool remetente = sender == Botoes["ID_PROPRIEDADE_REMETENTE"];
  const char* campo = remetente ? "ID_PROPRIEDADE_REMETENTE" : "ID_PROPRIEDADE_DESTINATARIO";
  // The party's id is bound to the statement, so the list offers only that party's properties and
  // the party has to be filled in first.
  const db::Value entidade(Numero(remetente ? "ID_ENTIDADE_REMETENTE" : "ID_ENTIDADE_DESTINATARIO"));
  Edits[campo]->SetFocus();
  // The 4 selects ID_PROPRIEDADE_RURAL, the fourth column, as the value returned. The left joins
  // keep a property in the list, with a blank town, when its CEP or town is not registered.
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open("SELECT /*PRG# 5129*/ P.DESCRICAO \"Propriedade\", CI.DESCRICAO \"Cidade\", CI.UF \"UF\","
                                " P.ID_PROPRIEDADE_RURAL FROM TALVO_PEC.PROPRIEDADE_RURAL P"
                                " LEFT JOIN TALVO_FIN.CEP C ON C.CEP = P.CEP"
                                " LEFT JOIN TALVO_FIN.CIDADE CI ON CI.ID_CIDADE = C.CODIGO_CIDADE"
                                " WHERE P.ID_ENTIDADE = :entidade ORDER BY P.DESCRICAO, CI.DESCRICAO",
                                4, 1, 1, pgWordSearch, "", {{"entidade", entidade}});
  if (v.IsNull()) return;
  Edita();
  // The field is set before the exit method is called, because that method reads the property's id
  // back from the bill.
  Fretes().FieldByName(campo).SetValue(v);
  if (remetente) PropriedadeRemetenteExit();
  else PropriedadeDestinatarioExit();
}

// Lays the property's address and documents over what RemetenteExit showed. These are display
// edits, so the bill itself does not change here.
void TF_Fretes_CTRC_Detalhe::PropriedadeRemetenteExit() {
  // The query belongs to the list form and serves both parties. It must be closed and reopened
  // with the new id each time, otherwise it would still hold the row of the property asked for
  // before.
  db::Query& p = Lista(this)->Q_PropriedadeRural;
  p.Close();
  p.ParamByName("Propriedade").SetAsFloat(Numero("ID_PROPRIEDADE_REMETENTE"));
  p.Open();
  // Without a property the edits keep the sender's own data.
  if (p.IsEmpty()) return;
  // The property stands for the sender: its state chooses the CFOP.
  edtEnderecoRemetente->SetText(p.FieldByName("Propriedade").AsString());
  edtCidadeRemetente->SetText(p.FieldByName("Cidade").AsString());
  edtUFRemetente->SetText(p.FieldByName("UF").AsString());
  edtCNPJRemetente->SetText(p.FieldByName("CPF").AsString());
  edtIERemetente->SetText(p.FieldByName("Inscricao").AsString());
}

void TF_Fretes_CTRC_Detalhe::PropriedadeDestinatarioExit() {
  db::Query& p = Lista(this)->Q_PropriedadeRural;
  p.Close();
  p.ParamByName("Propriedade").SetAsFloat(Numero("ID_PROPRIEDADE_DESTINATARIO"));
  p.Open();
  if (p.IsEmpty()) return;
  // Same rule as for the recipient itself: the delivery address in the bill is replaced only when
  // the property changed, so reopening an old bill does not rewrite it.
  if (Mudou("ID_PROPRIEDADE_DESTINATARIO")) {
    Edita();
    db::Query& q = Fretes();
    q.FieldByName("ENDERECO_DESTINATARIO").SetAsString(p.FieldByName("Propriedade").AsString());
    q.FieldByName("CIDADE_DESTINATARIO").SetAsString(p.FieldByName("Cidade").AsString());
    q.FieldByName("UF_DESTINATARIO").SetAsString(p.FieldByName("UF").AsString());
  }
  edtCNPJDestinatario->SetText(p.FieldByName("CPF").AsString());
  edtIEDestinatario->SetText(p.FieldByName("Inscricao").AsString());
}

// The field's name chooses the edits to fill. A name that is neither pick-up nor delivery is
// handled as the plate town, which has one edit for both name and state.
void TF_Fretes_CTRC_Detalhe::CidadeExit(const std::string& campo) {
  const db::Value id(Numero(campo.c_str()));
  const std::string nome = BuscaCampo("TALVO_FIN.CIDADE", "DESCRICAO", "ID_CIDADE", id).AsString();
  const std::string uf = BuscaCampo("TALVO_FIN.CIDADE", "UF", "ID_CIDADE", id).AsString();
  if (campo == "ID_CIDADE_COLETA") {
    edtCidadeColeta->SetText(nome);
    edtUFColeta->SetText(uf);
  } else if (campo == "ID_CIDADE_ENTREGA") {
    edtCidadeEntrega->SetText(nome);
    edtUFEntrega->SetText(uf);
  } else if (!Fretes().FieldByName(campo).IsNull()) {
    // "SANTOS" with "SP" shows as "SANTOS - SP". A town that is not found gives an empty edit
    // instead of a lone " - ".
    edtCidadePlaca->SetText(nome.empty() ? std::string() : nome + " - " + uf);
  }
}

// The brand, the plates and the plate state are locked while they come from the vehicle register
// and open for typing when there is no registered vehicle. The colour follows the state so the
// clerk sees which applies.
void TF_Fretes_CTRC_Detalhe::HabilitaBotoesVeiculo(bool habilita) {
  for (const char* c : {"MARCA_VEICULO", "PLACA", "UF_PLACA_V", "PLACA_CARRETA"}) {
    Edits[c]->SetEnabled(habilita);
    Edits[c]->SetColor(habilita ? QColor(Qt::white) : ui::ReadOnlyColor());
  }
  Botoes["UF_PLACA_V"]->SetEnabled(habilita);
  // The plate town is typed either way; unlocking gives it back too.
  if (habilita) {
    Edits["ID_CIDADE_PLACA"]->SetEnabled(true);
    Botoes["ID_CIDADE_PLACA"]->SetEnabled(true);
  }
}

void TF_Fretes_CTRC_Detalhe::VeiculoExit() {
  db::Query& q = Fretes();
  const std::string texto = Apara(q.FieldByName("CODIGO_VEICULO").AsString());
  // A blank code is allowed and means the vehicle's data are typed by hand. Values already in
  // those fields stay.
  if (texto.empty()) {
    HabilitaBotoesVeiculo(true);
    return;
  }
  db::Query d(&Banco());
  d.SQL().SetText("SELECT /*PRG # 4233*/ substr(talvo_fro.descricao_equipamento(:codigo),1,30) Descricao FROM Dual");
  d.ParamByName("codigo").SetAsInteger(static_cast<int64_t>(Num(q.FieldByName("CODIGO_VEICULO"))));
  d.Open();
  // A select from Dual returns a row whatever the code, so the vehicle's existence is judged by
  // the description being filled, not by the row count.
  const std::string descricao = d.IsEmpty() ? std::string() : d.Fields(0).AsString();
  if (descricao.empty()) {
    ui::MessageDlg("O veículo informado não existe cadastrado no módulo patrimonial!", ui::mtError, ui::mbOK);
    HabilitaBotoesVeiculo(true);
    Edits["CODIGO_VEICULO"]->SetFocus();
    return;
  }
  Edita();
  q.FieldByName("DESCRICAO_VEICULO").SetAsString(descricao);
  // The plate town is not among the vehicle's registered data and still has to be typed, so the
  // focus goes there before the other fields are locked below.
  Edits["ID_CIDADE_PLACA"]->SetFocus();
  db::Query e(&Banco());
  e.SQL().SetText(
      "SELECT /*PRG # 4233*/ SUBSTR(M.DESCRICAO, 1, 15) MARCA, E.NUMERO_PLACA, E.UF_PLACA, E.PLACA_CARRETA"
      "  FROM TALVO_FRO.EQUIPAMENTO E JOIN TALVO_FRO.MARCA M ON M.CODIGO_MARCA = E.CODIGO_MARCA"
      " WHERE E.CODIGO_EQUIPAMENTO = :codigo");
  e.ParamByName("codigo").SetAsInteger(static_cast<int64_t>(Num(q.FieldByName("CODIGO_VEICULO"))));
  e.Open();
  if (!e.IsEmpty()) {
    q.FieldByName("MARCA_VEICULO").SetValue(e.FieldByName("MARCA").Value());
    q.FieldByName("PLACA").SetValue(e.FieldByName("NUMERO_PLACA").Value());
    q.FieldByName("UF_PLACA_V").SetValue(e.FieldByName("UF_PLACA").Value());
    q.FieldByName("PLACA_CARRETA").SetValue(e.FieldByName("PLACA_CARRETA").Value());
  }
  HabilitaBotoesVeiculo(false);
}

void TF_Fretes_CTRC_Detalhe::UFPlacaExit() {
  const std::string uf = Apara(Fretes().FieldByName("UF_PLACA_V").AsString());
  // A blank state is accepted; only a filled one has to exist in the table of states.
  if (uf.empty()) return;
  if (BuscaCampo("TALVO_MAT.ESTADO", "NOME", "UF", db::Value(uf)).AsString().empty()) {
    ui::MessageDlg("Unidade de Federação não localizada! Verifique se foi informada corretamente.",
                   ui::mtInformation, ui::mbOK);
    Edits["UF_PLACA_V"]->SetFocus();
    // Abort stops whatever action led here, so the work does not go on with an unknown state.
    // VeiculoExit, in contrast, just returns after its message.
    ui::Abort();
  }
}

// The bill keeps its own copy of the carrier's name, rewritten at every exit of the code field.
// MotoristaExit does the same for the driver.
void TF_Fretes_CTRC_Detalhe::TransportadoraExit() {
  Edita();
  Fretes().FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").SetAsString(
      BuscaCampo("TALVO_VEN.TRANSPORTADORA", "RAZAO_SOCIAL", "SEQUENCIAL_TRANSPORTADORA",
                 db::Value(Numero("TRANSPORTADORA")))
          .AsString());
}

void TF_Fretes_CTRC_Detalhe::MotoristaExit() {
  Edita();
  Fretes().FieldByName("NOME_MOTORISTA").SetAsString(
      BuscaCampo("TALVO_RH.FUNCIONARIO", "NOME", "CODIGO_FUNCIONARIO", db::Value(Numero("CODIGO_MOTORISTA"))).AsString());
}

void TF_Fretes_CTRC_Detalhe::DataEmissaoExit() {
  db::Query& q = Fretes();
  // The return date is only a first proposal: it is filled while still empty, so a later change of
  // the emission date does not move it. Without an emission date there is nothing to copy.
  if (!q.FieldByName("DATA_RETORNO").IsNull() || q.FieldByName("DATA_EMISSAO").IsNull()) return;
  Edita();
  q.FieldByName("DATA_RETORNO").SetValue(q.FieldByName("DATA_EMISSAO").Value());
}

void TF_Fretes_CTRC_Detalhe::SituacaoTributariaExit() {
  db::Query s(&Banco());
  // NVL makes a null reduction type count as 0, so the query returns a row only for a situation
  // with a real reduction. A blank or unknown code returns none and locks the rate.
  s.SQL().SetText(
      "SELECT /*PRG# 5129*/ 1 FROM TALVO_FIS.SITUACAO_TRIBUTARIA"
      " WHERE CODIGO_SITUACAO_TRIBUTARIA = :codigo AND NVL(CODIGO_TIPO_REDUCAO, 0) <> 0");
  s.ParamByName("codigo").SetAsString(Fretes().FieldByName("SITUACAO_TRIBUTACAO_ICMS").AsString());
  s.Open();
  const bool reducao = !s.IsEmpty();
  // Only the edit's state and colour change here; a rate already in the bill keeps its value.
  Edits["ALIQUOTA_REDUCAO"]->SetEnabled(reducao);
  Edits["ALIQUOTA_REDUCAO"]->SetColor(reducao ? QColor(Qt::white) : ui::ReadOnlyColor());
}

void TF_Fretes_CTRC_Detalhe::b_obs_padraoClick(ui::Component*) {
  const std::string atual = mmObservacao->Text();
  // The conversion to QString counts characters and not UTF-8 bytes, so "ção" counts as 3 and not
  // 5. A text of 92 still passes, one of 93 is refused.
  if (QString::fromStdString(atual).size() > 92) {
    ui::ShowMessage("Não há espaço suficiente para colar a Observação padrão!!!");
    return;
  }
  const db::Query& p = Lista(this)->Q_Parametros;
  // The parameters may be closed or without a row, and the standard text is then empty.
  const std::string padrao = p.Active() && !p.IsEmpty() ? p.FieldByName("OBSERVACAO_CTRC").AsString() : std::string();
  Edita();
  Fretes().FieldByName("OBSERVACAO").SetAsString(atual.empty() ? padrao : atual + "\n" + padrao);
}

void TF_Fretes_CTRC_Detalhe::b_obs_transporteClick(ui::Component*) {
  Q_ProdutosTransportados.Close();
  // The query is reopened at each click, since the invoice in the bill may have changed since the
  // last one.
  Q_ProdutosTransportados.ParamByName("NOTA_SAIDA").SetAsFloat(Numero("NOTA_SAIDA_TRANSPORTADA"));
  Q_ProdutosTransportados.Open();
  std::string texto;
  // The first product kind decides; an invoice with frozen and chilled goods gets the frozen text.
  if (!Q_ProdutosTransportados.IsEmpty() && Numero("NOTA_PROPRIA") == 1) {
    // A kind other than these two leaves the text empty, as does a bill whose NOTA_PROPRIA is not
    // 1.
    const std::string tipo = Q_ProdutosTransportados.Fields(0).AsString();
    if (tipo == "CONGELADO") texto = "MANTER CONGELADO DE -25C A -15C ";
    else if (tipo == "RESFRIADO") texto = "MANTER RESFRIADO DE 0C A 5C ";
  }
  const std::string atual = mmObservacao->Text();
  Edita();
  Fretes().FieldByName("OBSERVACAO").SetAsString(atual.empty() ? texto : atual + "\n" + texto);
}

// Takes a value from the lookup that fits the field, stores it in the bill and then runs that
// field's exit method, so names, addresses and totals follow as if the value had been typed.
void TF_Fretes_CTRC_Detalhe::Pesquisa(const std::string& campo) {
  db::Query& q = Fretes();
  // The lookup's statement, the column it returns and the column it searches first.
  struct Consulta {
    std::string sql;
    int resultado, busca;
  };
  // Only entities of the types set up for the connected database user (USER) are offered. DISTINCT
  // is needed because an entity with several matching relationships would otherwise appear once
  // for each.
  const std::string entidades =
      "SELECT /*PRG# 5129*/ DISTINCT E.ID_ENTIDADE \"Entidade\", E.NOME \"Razão Social\", E.FANTASIA \"Fantasia\","
      " E.CPF_CNPJ \"CPF / CNPJ\" FROM TALVO_VEN.ENTIDADE E"
      " JOIN TALVO_VEN.RELACIONAMENTO_ENTIDADE R ON R.ID_ENTIDADE = E.ID_ENTIDADE"
      " WHERE R.ID_TIPO_ENTIDADE IN (SELECT I.ID_TIPO_ENTIDADE FROM TALVO_VEN.ITEM_SETUP_ENTIDADE I"
      "   JOIN TALVO_VEN.SETUP_ENTIDADE S ON S.ID_SETUP_ENTIDADE = I.ID_SETUP_ENTIDADE WHERE S.USERNAME = USER)"
      " ORDER BY 2";
  const std::string cidades =
      "SELECT /*PRG# 5129*/ ID_CIDADE \"Código\", DESCRICAO \"Cidade\", UF \"UF\" FROM TALVO_FIN.CIDADE ORDER BY 2";
  // Columns count from 1 in the order of the select. For the vehicle, 2 and 3 return "Código" and
  // search "Placa" first, although the description is the first column. When a select list
  // changes, its two numbers must change with it.
  const std::map<std::string, Consulta> consultas = {
      {"ID_ENTIDADE_REMETENTE", {entidades, 1, 2}},
      {"ID_ENTIDADE_DESTINATARIO", {entidades, 1, 2}},
      {"ID_ENTIDADE_CONSIGNATARIO", {entidades, 1, 2}},
      {"ID_CIDADE_COLETA", {cidades, 1, 2}},
      {"ID_CIDADE_ENTREGA", {cidades, 1, 2}},
      {"ID_CIDADE_PLACA", {cidades, 1, 2}},
      {"CODIGO_VEICULO",
       {"SELECT /*PRG # 4233*/ DISTINCT SUBSTR(TALVO_FRO.DESCRICAO_EQUIPAMENTO(E.CODIGO_EQUIPAMENTO), 1, 30)"
        " \"Descrição\", E.CODIGO_EQUIPAMENTO \"Código\", E.NUMERO_PLACA \"Placa\" FROM TALVO_FRO.EQUIPAMENTO E"
        " ORDER BY 2",
        2, 3}},
      {"CODIGO_MOTORISTA",
       {"SELECT /*PRG# 5129*/ CODIGO_FUNCIONARIO \"Código\", NOME \"Motorista\" FROM TALVO_RH.FUNCIONARIO"
        " ORDER BY NOME",
        1, 2}},
      {"ID_VIAGEM_TRANSPORTADORA",
       {"SELECT /*PRG# 5129*/ ID_VIAGEM_TRANSPORTADORA \"Código\", CODIGO_EMPRESA \"Empresa\", DATA_VIAGEM \"Data\","
        " PLACA_VEICULO \"Placa Veículo\", CODIGO_MOTORISTA \"Motorista\" FROM TALVO_VEN.VIAGEM_TRANSPORTADORA",
        1, 1}},
      {"SITUACAO_TRIBUTACAO_ICMS",
       {"SELECT /*PRG# 5129*/ DESCRICAO \"descrição\", CODIGO_SITUACAO_TRIBUTARIA \"Código\""
        " FROM TALVO_FIS.SITUACAO_TRIBUTARIA ORDER BY DESCRICAO",
        2, 1}},
      {"CODIGO_NATUREZA_OPERACAO",
       {"SELECT /*PRG# 5129*/ NOME \"Nome\", CODIGO_NATUREZA_OPERACAO \"Código\" FROM TALVO_MAT.NATUREZA_OPERACAO"
        " WHERE OPERACAO = 'S' ORDER BY NOME",
        2, 1}},
      {"ID_NATUREZA_CARGA",
       {"SELECT /*PRG# 5129*/ ID_NATUREZA_CARGA \"Código\", DESCRICAO \"Descrição\" FROM TALVO_PEC.NATUREZA_CARGA"
        " WHERE NVL(SITUACAO, 'A') <> 'I' ORDER BY ID_NATUREZA_CARGA",
        1, 2}},
  };
  // True when the name starts with "ID_CIDADE_", which covers pick-up, delivery and plate towns in
  // one test; CidadeExit then tells them apart.
  const bool cidade = campo.rfind("ID_CIDADE_", 0) == 0;
  // The focus is set before the statement is looked up, so the field given must have its edit in
  // Edits.
  if (!cidade && campo != "ID_ENTIDADE_CONSIGNATARIO") Edits[campo]->SetFocus();
  db::Value v;
  if (campo == "UF_PLACA_V") {
    // This statement filters by :WordSearch itself, so it goes through PesquisaPorPalavra and not
    // through the table above. The final 1 returns the UF column; the carrier's 2 returns its
    // code.
    v = PesquisaPorPalavra(GetApplication(),
                           "SELECT /*PRG# 5129*/ UF \"UF\", NOME \"Estado\" FROM TALVO_MAT.ESTADO"
                           " WHERE UPPER(NOME) LIKE UPPER(:WordSearch) ORDER BY NOME",
                           1);
  } else if (campo == "TRANSPORTADORA") {
    v = PesquisaPorPalavra(GetApplication(),
                           "SELECT /*PRG# 5129*/ RAZAO_SOCIAL \"Razão Social\", SEQUENCIAL_TRANSPORTADORA \"Código\""
                           " FROM TALVO_VEN.TRANSPORTADORA WHERE UPPER(RAZAO_SOCIAL) LIKE UPPER(:WordSearch)"
                           " ORDER BY RAZAO_SOCIAL",
                           2);
  } else if (campo == "ID_PRECO_FRETE") {
    // The company is bound, never written into the statement.
    v = PesquisaGlobal5(GetApplication())
            .Open("SELECT /*PRG# 5129*/ ID_PRECO_FRETE \"Código\", COMPLEMENTO_CIDADE \"Descrição\","
                  " DECODE(TIPO_FRETE, 1, 'CARNE', 2, 'FARINHA', 3, 'SEBO') \"Tipo Frete\" FROM TALVO_PEC.PRECO_FRETE"
                  " WHERE CODIGO_EMPRESA = :empresa ORDER BY COMPLEMENTO_CIDADE, TIPO_FRETE",
                  1, 2, 1, pgWordSearch, "", {{"empresa", db::Value(EmpresaLista())}});
  } else {
    auto it = consultas.find(campo);
    // A field without a lookup ends here with the bill unchanged.
    if (it == consultas.end()) return;
    v = Pesquisa2(this).Open(it->second.sql, it->second.resultado, it->second.busca, 1, pgWordSearch);
  }
  // The tax situation's rule runs after its lookup, chosen or cancelled.
  if (campo == "SITUACAO_TRIBUTACAO_ICMS" && v.IsNull()) SituacaoTributariaExit();
  // A cancelled lookup leaves the bill as it was, without putting it in edit.
  if (v.IsNull()) return;
  Edita();
  q.FieldByName(campo).SetValue(v);
  // The exit methods read the field from the bill, so they can only run after the value is set.
  // The trip, the operation nature and the plate state have no follow-up here and just take the
  // value.
  if (campo == "ID_ENTIDADE_REMETENTE") RemetenteExit();
  else if (campo == "ID_ENTIDADE_DESTINATARIO") DestinatarioExit();
  else if (campo == "ID_ENTIDADE_CONSIGNATARIO") ConsignatarioExit();
  else if (cidade) CidadeExit(campo);
  else if (campo == "CODIGO_VEICULO") VeiculoExit();
  else if (campo == "TRANSPORTADORA") TransportadoraExit();
  else if (campo == "CODIGO_MOTORISTA") MotoristaExit();
  else if (campo == "ID_PRECO_FRETE") PrecoExit();
  else if (campo == "SITUACAO_TRIBUTACAO_ICMS") SituacaoTributariaExit();
  else if (campo == "ID_NATUREZA_CARGA") NaturezaExit();
}
