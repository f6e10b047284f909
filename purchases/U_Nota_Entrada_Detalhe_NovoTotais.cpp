// The header form's foot and transport page: the invoice's totals and weights, the total edits
// with the values they had before the clerk typed, the freight modalities of the company's NF-e
// layout, the transport modality, the carrier and the freight's cities.
#include <QString>
#include <cmath>
#include <exception>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Frete_Novo.h"
#include "platform/db/DelphiDate.h"

namespace {

// Null counts as 0 here, so an empty field neither breaks a sum nor passes a "> 0" test. Code that
// must tell null from zero asks IsNull itself, as AbreCartaFrete and NomeCidade do.
double Numero(const db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); }
double Numero(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
// Null and a text of blanks both come back empty, which lets DBEdit17Exit treat a code of spaces
// as a cleared one.
std::string Texto(const db::Field& f) {
  return f.IsNull() ? std::string() : QString::fromStdString(f.AsString()).trimmed().toStdString();
}

// Fetched anew on each call and dereferenced at once: the data module must exist and Database1
// must have its handle before a total, weight or lookup here runs.
db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }

// Never returns, so the code after a failed lookup may rely on the row being there. Fields written
// before the call keep their new values, and a change of focus has to be asked for before it.
[[noreturn]] void Para(const std::string& texto, ui::MsgDlgType tipo = ui::mtWarning) {
  ui::MessageDlg(texto, tipo, ui::mbOK);
  ui::Abort();
}

// The freight modalities an NF-e of layout 3.10 knows; later layouts know every row of the table.
const char* const kModalidadesFrete =
    "SELECT /*PRG #1754*/ CASE M.CODIGO_MODALIDADE_FRETE WHEN 0 THEN 'C' WHEN 1 THEN 'F'"
    "       ELSE TO_CHAR(M.CODIGO_MODALIDADE_FRETE) END CODIGO,"
    "       SUBSTR(M.CODIGO_MODALIDADE_FRETE || ' - ' || M.DESCRICAO, 1, 120) DESCRICAO"
    "  FROM TALVO_FIS.MODALIDADE_FRETE_NFE M"
    " WHERE M.CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9) OR :VERSAO_XML_NFE > 3"
    " ORDER BY M.CODIGO_MODALIDADE_FRETE";

// Weights of the invoice's items: the net weight of an item in KG is its quantity; of a product
// counted by pieces, its boxes (else its quantity) times the product's net weight; else its
// quantity. The tare adds the individual packaging per unit of packaging, the packaging's own
// weight and the collective packaging, once per item. Items without a product do not count.
const char* const kPesos =
    "SELECT /*PRG #1754*/ NVL(SUM(P.LIQUIDO), 0) PESO_LIQUIDO, NVL(SUM(P.LIQUIDO + P.TARA), 0) PESO_BRUTO FROM ("
    " SELECT CASE WHEN UPPER(TRIM(I.UNIDADE_ENTRADA)) = 'KG' THEN NVL(I.QUANTIDADE, 0)"
    "             WHEN NVL(PR.APURACAO_QUANTIDADE_EXPEDIDA, 0) = 0"
    "               THEN NVL(I.QUANTIDADE_CAIXA, NVL(I.QUANTIDADE, 0)) * NVL(PR.PESO_LIQUIDO, 0)"
    "             ELSE NVL(I.QUANTIDADE, 0) END LIQUIDO,"
    "        NVL(PR.QUANTIDADE_EMBALAGEM, 1) * NVL(PR.EMBALAGEM_INDIVIDUAL, 0) + NVL(EM.PESO, 0)"
    "          + NVL(PR.EMBALAGEM_COLETIVA, 0) TARA"
    "   FROM TALVO_MAT.ITEM_ENTRADA I"
    "   JOIN TALVO_VEN.PRODUTO PR ON PR.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
    "   LEFT JOIN TALVO_VEN.EMBALAGEM EM ON EM.ID_EMBALAGEM = PR.ID_EMBALAGEM"
    "  WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA) P";

// AtualizaValorNota reads the columns by position: ST, freight, import tax. A sum without GROUP BY
// gives one row even for an invoice without items, and NVL turns its nulls into 0.
const char* const kTotaisItens =
    "SELECT /*PRG #1754*/ NVL(SUM(I.VALOR_ICMS_ST), 0) ST, NVL(SUM(I.VALOR_FRETE), 0) FRETE,"
    "       NVL(SUM(I.VALOR_IMPOSTO_IMPORTACAO), 0) IMPORTACAO"
    "  FROM TALVO_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA";

// The return reports linked to the invoice, with the outgoing invoice they return: a voucher or
// credit return (OPCAO_DEVOLUCAO "C", "N") names its own, the others that of their order.
const char* const kOcorrenciasNota =
    "SELECT /*PRG #1754*/ B.ID_BOLETIM_OCORRENCIA_DEV, B.DATA, B.SEQUENCIAL_PEDIDO, B.OPERACAO,"
    "       CASE WHEN NVL(B.GERA_RECEPCAO_FISICA, 0) = 1 THEN 'Sim' ELSE 'Não' END DESC_RECEPCAO_FISICA,"
    "       CASE WHEN B.OPCAO_DEVOLUCAO IN ('C', 'N')"
    "            THEN (SELECT S.NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA S WHERE S.SEQUENCIAL_NOTA_SAIDA = B.SEQUENCIAL_NOTA_SAIDA)"
    "            ELSE (SELECT MIN(S.NOTA_SAIDA) FROM TALVO_MAT.NOTA_SAIDA S WHERE S.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO)"
    "       END NF,"
    "       CASE B.OPERACAO WHEN 'I' THEN 'Integral' WHEN 'P' THEN 'Parcial' END TIPO_DEVOLUCAO"
    "  FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV B"
    " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NVL(B.OPERACAO, ' ') <> 'R'"
    " ORDER BY B.ID_BOLETIM_OCORRENCIA_DEV";

}  // namespace

// False also when there is no MainTable, so the exit handlers that return on it may dereference
// MainTable without a test of their own.
bool TF_Nota_Entrada_Detalhe_Novo::Editando() const {
  return MainTable && (MainTable->State() == db::DataSetState::Edit || MainTable->State() == db::DataSetState::Insert);
}

// Total = products - discounts + freight + accessory expenses + IPI + ST + services. Products
// 1000, discounts 50, freight 30, expenses 20, IPI 100, ST 40 and no services give 1140. While
// v_nf_importacao_cat108 is set the stored total is left as it is.
void TF_Nota_Entrada_Detalhe_Novo::Valor_Total(ui::Component*) {
  if (v_nf_importacao_cat108 || !MainTable) return;
  db::DataSet& n = *MainTable;
  // Edit comes before the sum, so the header is left in edit even when the calculation fails and
  // the total is not written.
  if (!Editando()) n.Edit();
  double total = 0;
  try {
    total = Numero(n.FieldByName("TOTAL_PRODUTOS")) - Numero(n.FieldByName("DESCONTOS")) +
            Numero(n.FieldByName("FRETE")) + Numero(n.FieldByName("DESPESAS_ACESSORIAS")) +
            Numero(n.FieldByName("VALOR_IPI")) + Numero(n.FieldByName("SUBSTITUICAO_ICMS")) +
            Numero(n.FieldByName("VALOR_SERVICO"));
  } catch (const std::exception& e) {
    // The total stays what it was: a wrong total stored as 0 would go unnoticed to the titles.
    ui::MessageDlg(std::string("Não foi possível calcular o Valor Total da nota: ") + e.what(), ui::mtError, ui::mbOK);
    return;
  }
  n.FieldByName("VALOR_TOTAL").SetAsFloat(total);
}

// Replaces the header's ST, freight and import tax with the sums over the items, whatever was
// typed there; an invoice without items gets zeros. The header is then totalled, saved and left in
// edit.
void TF_Nota_Entrada_Detalhe_Novo::AtualizaValorNota() {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  // The sums are read from the database, not from a dataset: an item must have been written before
  // this runs. Changes still uncommitted on this same connection are counted.
  auto st = Base().Prepare(kTotaisItens);
  st.BindAll({{"NOTA", n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
  double icmsSt = 0, frete = 0, importacao = 0;
  if (st.Step()) {
    icmsSt = Numero(st.Column(0));
    frete = Numero(st.Column(1));
    importacao = Numero(st.Column(2));
  }
  // The fields can only be set in edit, and the three must be written before Valor_Total, which
  // reads ST and freight back from the header.
  if (!Editando()) n.Edit();
  n.FieldByName("SUBSTITUICAO_ICMS").SetAsFloat(icmsSt);
  n.FieldByName("FRETE").SetAsFloat(frete);
  n.FieldByName("VALOR_IMPOSTO_IMPORTACAO").SetAsFloat(importacao);
  // The total the new ST and freight give goes with them in one save; inside an item's save or
  // deletion that save belongs to its transaction, so the stored header never disagrees with the items.
  Valor_Total();
  if (DataModule_Library->Database1.InTransaction())
    GravaNaTransacaoDoChamador();
  else
    Grava();
  // A save may leave the header browsing. The exit handlers do nothing outside edit, so without
  // this line the clerk's next changes would not reach the total.
  if (!Editando()) n.Edit();
}

// Writes both weights into the header without saving them. Ten boxes of a piece-counted product of
// 2 kg give 20 net; with 12 individual packagings of 0.1, a packaging of 0.5 and a collective one
// of 0.3 the tare is 2, so the gross weight is 22. The tare is not multiplied by the ten boxes.
void TF_Nota_Entrada_Detalhe_Novo::PesoNota() {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  auto st = Base().Prepare(kPesos);
  st.BindAll({{"NOTA", n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
  // An invoice whose items have no product sums to 0, and that 0 replaces weights typed by hand.
  double liquido = 0, bruto = 0;
  if (st.Step()) {
    liquido = Numero(st.Column(0));
    bruto = Numero(st.Column(1));
  }
  if (!Editando()) n.Edit();
  n.FieldByName("PESO_LIQUIDO").SetAsFloat(liquido);
  n.FieldByName("PESO_BRUTO").SetAsFloat(bruto);
}

// Adds up the credited tax of the invoice's rows with tax type 1, leaving out tributation type 2
// and amounts that are not positive. A null tributation type counts as 0 and stays in. Rows of
// 100, of 50 with type 2 and of -10 give 100. A number of 0 or less gives 0 without asking the
// database.
double TF_Nota_Entrada_Detalhe_Novo::ValorNotaTransferenciaICMS(double sequencialNotaEntrada) {
  if (sequencialNotaEntrada <= 0) return 0;
  return Numero(Base().QueryValue(
      "SELECT /*PRG #1754*/ NVL(SUM(T.IMPOSTO_CREDITADO), 0) FROM TALVO_MAT.TRIBUTACAO_ENTRADA T"
      " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND T.CODIGO_TIPO_IMPOSTO = 1"
      "   AND NVL(T.CODIGO_TIPO_TRIBUTACAO, 0) <> 2 AND T.IMPOSTO_CREDITADO > 0",
      {{"NOTA", db::Value(sequencialNotaEntrada)}}));
}

// Refills the freight combo for one NF-e layout; call it again when the layout changes. An empty
// version is taken as "3.10".
void TF_Nota_Entrada_Detalhe_Novo::CarregaModalidadesFrete(const std::string& versaoXml) {
  // The layout's first digit decides ("4.00" knows more modalities than "3.10").
  const std::string versao = versaoXml.empty() ? "3.10" : versaoXml;
  // Only the first character is read: "4.00" gives 4, which passes the query's "> 3" and lists
  // every row; "3.10" gives 3 and leaves the codes 0, 1, 2, 3, 4 and 9. A text that does not start
  // with a digit counts as 3.
  const int principal = versao[0] >= '0' && versao[0] <= '9' ? versao[0] - '0' : 3;
  // Closed before the parameter changes, so that Open runs the query again for the new layout.
  Q_ModalidadeFrete.Close();
  Q_ModalidadeFrete.ParamByName("VERSAO_XML_NFE").SetAsFloat(principal);
  Q_ModalidadeFrete.Open();
  // The combo works on copies of the rows, not on the query. Each entry is the key, then its text;
  // the key of modality 0 is "C" and that of 1 is "F", the others keep their number.
  std::vector<ui::DBLookupComboBox::Entry> lista;
  for (Q_ModalidadeFrete.First(); !Q_ModalidadeFrete.Eof(); Q_ModalidadeFrete.Next())
    lista.push_back({Q_ModalidadeFrete.FieldByName("CODIGO").AsString(), Q_ModalidadeFrete.FieldByName("DESCRICAO").AsString()});
  DBLookupComboBox2->SetList(std::move(lista));
  DBLookupComboBox2->Refresh();
}

// Shows or hides the plate's label and both its edits together. Only the display changes: values
// already in PLACA_VEICULO and UF_PLACA stay in the header.
void TF_Nota_Entrada_Detalhe_Novo::exibePlacaVeiculo(bool visivel) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{lblPlaca, DBEdit_Placa, DBEdit_UFPlaca}) c->SetVisible(visivel);
}

// The lower panel shows while at least one of its three tabs does. Nothing here watches the tabs,
// so this has to be called after a TabVisible changes.
void TF_Nota_Entrada_Detalhe_Novo::exibePageControlInferior() {
  pnlPageControl2->SetVisible(tbsTransporte->TabVisible() || tbsContabil->TabVisible() || tbsEnergia->TabVisible());
}

// --- the total edits ------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::DBEdit7Enter(ui::Component*) {
  if (!MainTable) return;
  // Must be noted before the field is set to 0 below, or the old total would be lost.
  old_total_produtos = Numero(MainTable->FieldByName("TOTAL_PRODUTOS"));
  // With any other setting the field keeps its amount on entry and linked reports do not block it.
  if (FsolicitarBoletimOcorrencia != 1) return;
  // Opened anew at each entry, so a report linked since the last one is seen. Reports with
  // OPERACAO "R" are left out by the query and do not block the edit.
  Q_BO.Close();
  Q_BO.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
  Q_BO.Open();
  // Para aborts here, before Edit and before the total is set to 0, so a blocked invoice stays as
  // it was.
  if (!Q_BO.IsEmpty())
    Para("Não é possível alterar o \"Valor Produtos\", pois existe Boletim de Ocorrencia vinculado na Nota de Entrada ");
  if (!Editando()) MainTable->Edit();
  // The clerk types the amount from scratch. If it stays 0, DBEdit7Exit leaves VALOR_TOTAL alone
  // but still notes the 0 and runs the recalculation.
  MainTable->FieldByName("TOTAL_PRODUTOS").SetAsFloat(0);
}

// With 1000 on entry and 1200 typed, old_total_produtos is 1000 and new_total_produtos 1200 when
// RecalculaImpostoItens is called. That call stays last, after the header's total and the new
// value are in place.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit7Exit(ui::Component*) {
  if (!Editando()) return;
  if (Numero(MainTable->FieldByName("TOTAL_PRODUTOS")) > 0) Valor_Total();
  new_total_produtos = Numero(MainTable->FieldByName("TOTAL_PRODUTOS"));
  RecalculaImpostoItens();
}

// The new discount is noted before the recalculation of the items. A products total of 0 only
// skips the header's total; RecalculaImpostoItens runs all the same.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit8Exit(ui::Component*) {
  if (!Editando()) return;
  new_descontos = Numero(MainTable->FieldByName("DESCONTOS"));
  if (Numero(MainTable->FieldByName("TOTAL_PRODUTOS")) > 0) Valor_Total();
  RecalculaImpostoItens();
}

// Asks only for a table, not for edit mode: the amount before typing has to be noted while the
// header is still browsing.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit9Enter(ui::Component*) {
  if (MainTable) old_despesas_acessorias = Numero(MainTable->FieldByName("DESPESAS_ACESSORIAS"));
}

// Closes the pair begun by DBEdit9Enter: both the old and the new expenses are known by the time
// the items are recalculated.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit9Exit(ui::Component*) {
  if (!Editando()) return;
  new_despesas_acessorias = Numero(MainTable->FieldByName("DESPESAS_ACESSORIAS"));
  if (Numero(MainTable->FieldByName("TOTAL_PRODUTOS")) > 0) Valor_Total();
  RecalculaImpostoItens();
}

// Has no test of Editando, so just entering the total puts the header in edit and computes it
// again. An amount typed afterwards stays until the next call of Valor_Total overwrites it.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit10Enter(ui::Component*) { Valor_Total(); }

// Shared by freight, IPI, services and ST. Unlike the exits of products, discounts and expenses it
// does not ask for a products total above 0, so an invoice of services alone is totalled too.
void TF_Nota_Entrada_Detalhe_Novo::TotalExit(ui::Component*) {
  if (Editando()) Valor_Total();
}

// --- transport -------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::DBEdit17Exit(ui::Component*) {
  // Resolves the typed modality code into its id, description and plate flag. It reads the code
  // from the header field, so a pick from the lookup must be written there before this is called.
  if (!Editando()) return;
  db::DataSet& n = *MainTable;
  const std::string codigo = Texto(n.FieldByName("CODIGO_MODALIDADE_TRANSPORTE"));
  // The id, description and flag go together with the code, so that no id of the former modality
  // is stored beside an empty code.
  if (codigo.empty()) {
    n.FieldByName("ID_MODALIDADE_TRANSPORTE").Clear();
    n.FieldByName("DESCRICAO_MODALIDADE_TRANSP").SetAsString("");
    n.FieldByName("UTILIZA_PLACA").SetAsFloat(0);
    return;
  }
  // A modality with a null UTILIZA_PLACA counts as 1, that is, as one that uses a plate.
  auto st = Base().Prepare(
      "SELECT /*PRG #1754*/ M.ID_MODALIDADE_TRANSPORTE, M.DESCRICAO, NVL(M.UTILIZA_PLACA, 1)"
      "  FROM TALVO_MAT.MODALIDADE_TRANSPORTE M WHERE M.CODIGO_MODALIDADE_TRANSPORTE = :CODIGO");
  st.BindAll({{"CODIGO", db::Value(codigo)}});
  if (!st.Step()) {
    // The focus is set first because Para does not return. The three derived fields still hold the
    // former modality's values at this point.
    Foca(DBEdit17);
    Para("Modalidade de Transporte não encontrada!");
  }
  n.FieldByName("ID_MODALIDADE_TRANSPORTE").SetValue(st.Column(0));
  n.FieldByName("DESCRICAO_MODALIDADE_TRANSP").SetValue(st.Column(1));
  n.FieldByName("UTILIZA_PLACA").SetValue(st.Column(2));
  // Only a flag of exactly 1 shows the plate.
  exibePlacaVeiculo(Numero(st.Column(2)) == 1);
}

// Fills the carrier's name, plate and plate state from its number. While the lookup button is
// disabled the carrier may not be changed, and leaving the field does nothing.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit13Exit(ui::Component*) {
  if (!Editando() || !b_transportadora->Enabled()) return;
  db::DataSet& n = *MainTable;
  const double transportadora = Numero(n.FieldByName("SEQUENCIAL_TRANSPORTADORA"));
  // Null, 0 and negative numbers mean no carrier: only its name is cleared, the plate in the
  // header is kept.
  if (transportadora <= 0) {
    n.FieldByName("RAZAO_SOCIAL").Clear();
    return;
  }
  auto st = Base().Prepare(
      "SELECT /*PRG #1754*/ T.RAZAO_SOCIAL, T.PLACA_VEICULO, T.UF_PLACA, T.ID_ENTIDADE"
      "  FROM TALVO_VEN.TRANSPORTADORA T WHERE T.SEQUENCIAL_TRANSPORTADORA = :T");
  st.BindAll({{"T", db::Value(transportadora)}});
  if (!st.Step()) {
    Foca(DBEdit13);
    Para("Tranportadora não encontrada ou não cadastrada!");
  }
  const db::Value entidade = st.Column(3);
  // The carrier's registered plate and state replace those in the header, even with null when none
  // is registered.
  n.FieldByName("PLACA_VEICULO").SetValue(st.Column(1));
  n.FieldByName("UF_PLACA").SetValue(st.Column(2));
  n.FieldByName("RAZAO_SOCIAL").SetValue(st.Column(0));
  // Checked after the fields are written: the message stops what would follow, but the carrier
  // stays in the header. A carrier without an entity is asked for as entity 0.
  if (EntidadeAtiva(entidade.IsNull() ? 0 : entidade.AsFloat()) != 1)
    Para("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ",
         ui::mtError);
}

namespace {

// Writes the name of the city whose id is in campo into the field nome; a null id clears the name
// instead of searching. The dataset must already be in edit, which both callers check.
void NomeCidade(db::DataSet& n, const char* campo, const char* nome) {
  const db::Field& f = n.FieldByName(campo);
  n.FieldByName(nome).SetValue(f.IsNull() ? db::Value()
                                          : BuscaCampo("TALVO_FIN.CIDADE", "DESCRICAO", "ID_CIDADE", f.Value()));
}

}  // namespace

// Runs on leaving the field and again from Escolhe after a pick, so a typed and a picked city get
// their name the same way.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit19Exit(ui::Component*) {
  if (Editando()) NomeCidade(*MainTable, "ORIGEM_FRETE", "CID_ORIG_DESC");
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit22Exit(ui::Component*) {
  if (Editando()) NomeCidade(*MainTable, "DESTINO_FRETE", "CID_DEST_DESC");
}

// --- layout ------------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::CriaTotais() {
  // The queries get their database and text here but are not opened: their parameter is the
  // invoice, bound each time they are used.
  Q_BO.SetDatabase(&DataModule_Library->Database1);
  Q_BO.Name = "Q_BO";
  Q_BO.SQL().SetText(kOcorrenciasNota);
  Q_ItemPedidoBO.SetDatabase(&DataModule_Library->Database1);
  Q_ItemPedidoBO.Name = "Q_ItemPedidoBO";
  // The order items behind the invoice's return reports, matched by order and product and only
  // with shipping mode "L". An order that holds the same product twice gives both of its items.
  Q_ItemPedidoBO.SQL().SetText(
      "SELECT /*PRG #1754*/ IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO, IP.MODO_EMBARQUE"
      "  FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV B, TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI, TALVO_VEN.ITEM_PEDIDO IP"
      " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
      "   AND BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV"
      "   AND IP.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO"
      "   AND IP.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO"
      "   AND IP.MODO_EMBARQUE = 'L'");
  pnBottom = new ui::Panel(this, "pnBottom", this);
  pnBottom->SetAlign(ui::Align::Bottom);
  // Room for two rows: the totals end at 44, the weights and the tax notes start at 46 and end at
  // 116. A taller row needs this height changed with it.
  pnBottom->SetHeight(118);
  Panel3 = new ui::Panel(this, "Panel3", pnBottom);
  Panel3->SetBounds(0, 0, 900, 44);
  // Holds the address of the form's own pointer, so that the loop can both create the edit and
  // store it in its member.
  struct Total {
    ui::DBEdit** edit;
    const char* nome;
    const char* rotulo;
  };
  const Total totais[] = {{&DBEdit7, "DBEdit7", "Valor Produtos"},     {&DBEdit6, "DBEdit6", "Frete"},
                          {&DBEdit27, "DBEdit27", "IPI"},              {&DBEdit29, "DBEdit29", "Valor Serviço"},
                          {&DBEdit8, "DBEdit8", "Descontos"},          {&DBEdit9, "DBEdit9", "Despesas Acessórias"},
                          {&DBEdit26, "DBEdit26", "ICMS Substituição"}, {&DBEdit10, "DBEdit10", "Valor Total"}};
  // Each total takes 112 pixels: the first starts at 8, the eighth at 792 and ends at 896, within
  // the panel's 900. A ninth would start at 904, outside it.
  int x = 8;
  for (const Total& t : totais) {
    auto* l = new ui::Label(this, std::string("lbl") + t.nome, Panel3);
    l->SetCaption(t.rotulo);
    l->SetBounds(x, 2, 110, 14);
    *t.edit = new ui::DBEdit(this, t.nome, Panel3);
    (*t.edit)->SetBounds(x, 18, 104, 22);
    x += 112;
  }
  // The handlers can only be attached after the loop has created the edits. Products, discounts
  // and expenses have handlers of their own because they also start the recalculation of the
  // items.
  DBEdit7->OnEnter = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit7Enter);
  DBEdit7->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit7Exit);
  DBEdit8->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit8Exit);
  DBEdit9->OnEnter = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit9Enter);
  DBEdit9->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit9Exit);
  DBEdit10->OnEnter = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit10Enter);
  // These four only change the header's total, so one handler serves them all.
  for (ui::DBEdit* e : {DBEdit6, DBEdit27, DBEdit29, DBEdit26})
    e->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::TotalExit);

  PnlPeso = new ui::Panel(this, "PnlPeso", pnBottom);
  PnlPeso->SetBounds(0, 46, 200, 70);
  // Takes the address of the member for the same reason as the totals table. The label sits 3
  // pixels lower than its edit, to line up with the text in it.
  auto peso = [this](ui::DBEdit** e, const char* nome, const char* rotulo, int y) {
    auto* l = new ui::Label(this, std::string("lbl") + nome, PnlPeso);
    l->SetCaption(rotulo);
    l->SetBounds(8, y + 3, 80, 14);
    *e = new ui::DBEdit(this, nome, PnlPeso);
    (*e)->SetBounds(90, y, 104, 22);
  };
  peso(&DBEdit_PesoBruto, "DBEdit_PesoBruto", "Peso Bruto", 6);
  peso(&DBEdit_PesoLiquido, "DBEdit_PesoLiquido", "Peso Líquido", 36);
  auto* lObs = new ui::Label(this, "lblObservacoes", pnBottom);
  lObs->SetCaption(" Observação ");
  lObs->SetBounds(208, 46, 200, 14);
  DBMemo_Observacoes = new ui::DBMemo(this, "DBMemo_Observacoes", pnBottom);
  DBMemo_Observacoes->SetBounds(208, 62, 330, 52);
  grpInformacoesFisco = new ui::Panel(this, "grpInformacoesFisco", pnBottom);
  grpInformacoesFisco->SetBounds(546, 46, 344, 70);
  auto* lFisco = new ui::Label(this, "lblInformacoesFisco", grpInformacoesFisco);
  lFisco->SetCaption(" Informações Adicionais do Fisco  ");
  lFisco->SetBounds(0, 0, 250, 14);
  DBMemo_InformacoesFisco = new ui::DBMemo(this, "DBMemo_InformacoesFisco", grpInformacoesFisco);
  DBMemo_InformacoesFisco->SetBounds(0, 16, 340, 52);
}

void TF_Nota_Entrada_Detalhe_Novo::CriaTransporte() {
  // Needs tbsTransporte and gbCartaFrete to exist already, since the controls below are placed in
  // them. The query stays closed until CarregaModalidadesFrete binds a layout version.
  Q_ModalidadeFrete.SetDatabase(&DataModule_Library->Database1);
  Q_ModalidadeFrete.Name = "Q_ModalidadeFrete";
  Q_ModalidadeFrete.SQL().SetText(kModalidadesFrete);
  PnlTransporte = new ui::Panel(this, "PnlTransporte", tbsTransporte);
  PnlTransporte->SetAlign(ui::Align::Client);
  auto rotulo = [this](const char* nome, const char* texto, int x, int y, int largura = 110) {
    auto* l = new ui::Label(this, nome, PnlTransporte);
    l->SetCaption(texto);
    l->SetBounds(x, y, largura, 14);
    return l;
  };
  // With leitura the edit only shows: it is used for descriptions that the exit handlers fill in,
  // which typing would set apart from their code.
  auto edicao = [this](const char* nome, int x, int y, int largura, bool leitura = false) {
    auto* e = new ui::DBEdit(this, nome, PnlTransporte);
    e->SetBounds(x, y, largura, 22);
    if (leitura) e->SetReadOnly(true);
    return e;
  };
  auto botao = [this](const char* nome, int x, int y) {
    auto* b = new ui::SpeedButton(this, nome, PnlTransporte);
    b->SetCaption("...");
    b->SetBounds(x, y, 22, 22);
    return b;
  };
  lblModalidadeFrete = rotulo("lblModalidadeFrete", "Modalidade Frete", 8, 2);
  // Starts without entries; CarregaModalidadesFrete gives it its list.
  DBLookupComboBox2 = new ui::DBLookupComboBox(this, "DBLookupComboBox2", PnlTransporte);
  DBLookupComboBox2->SetBounds(8, 18, 220, 22);
  lblModalidadeTransporte = rotulo("lblModalidadeTransporte", "Modalidade Transporte", 236, 2, 150);
  DBEdit17 = edicao("DBEdit17", 236, 18, 50);
  b_modalidade = botao("b_modalidade", 288, 18);
  DBEdit_DescModalidade = edicao("DBEdit_DescModalidade", 312, 18, 150, true);
  lblTransportadora = rotulo("lblTransportadora", "Transportadora", 470, 2);
  DBEdit13 = edicao("DBEdit13", 470, 18, 60);
  b_transportadora = botao("b_transportadora", 532, 18);
  DBEdit_Transportadora = edicao("DBEdit_Transportadora", 556, 18, 200, true);
  lblPlaca = rotulo("lblPlaca", "Placa Veículo / UF", 764, 2);
  DBEdit_Placa = edicao("DBEdit_Placa", 764, 18, 80);
  DBEdit_UFPlaca = edicao("DBEdit_UFPlaca", 846, 18, 30);
  // The volumes, shown for imports and reversals.
  PnlQuantVol = new ui::Panel(this, "PnlQuantVol", PnlTransporte);
  PnlQuantVol->SetBounds(0, 42, 232, 44);
  auto* lVol = new ui::Label(this, "lblVolumes", PnlQuantVol);
  lVol->SetCaption("Qtde. Volumes");
  lVol->SetBounds(8, 2, 88, 14);
  DBEdit_Volumes = new ui::DBEdit(this, "DBEdit_Volumes", PnlQuantVol);
  DBEdit_Volumes->SetBounds(8, 18, 80, 22);
  auto* lEsp = new ui::Label(this, "lblEspecieVolumes", PnlQuantVol);
  lEsp->SetCaption("Espécie Volumes");
  lEsp->SetBounds(96, 2, 130, 14);
  DBEdit_EspecieVolumes = new ui::DBEdit(this, "DBEdit_EspecieVolumes", PnlQuantVol);
  DBEdit_EspecieVolumes->SetBounds(96, 18, 130, 22);
  rotulo("lblCidadeOrigem", "Cidade Origem", 236, 44);
  DBEdit19 = edicao("DBEdit19", 236, 60, 60);
  btnCidadeOrigem = botao("btnCidadeOrigem", 298, 60);
  DBEdit_CidadeOrigem = edicao("DBEdit_CidadeOrigem", 322, 60, 170, true);
  rotulo("lblCidadeDestino", "Cidade Destino", 500, 44);
  DBEdit22 = edicao("DBEdit22", 500, 60, 60);
  btnCidadeDestino = botao("btnCidadeDestino", 562, 60);
  DBEdit_CidadeDestino = edicao("DBEdit_CidadeDestino", 586, 60, 170, true);
  // The two ways of filling a code meet in these handlers: typing runs them on exit, and a lookup
  // button writes its pick and then calls the same one through Escolhe.
  DBEdit17->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit17Exit);
  DBEdit13->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit13Exit);
  DBEdit19->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit19Exit);
  DBEdit22->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit22Exit);
  b_modalidade->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::b_modalidadeClick);
  b_transportadora->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::b_transportadoraClick);
  btnCidadeOrigem->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::btnCidadeOrigemClick);
  btnCidadeDestino->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::btnCidadeDestinoClick);
  // F3 in a code opens its lookup while the lookup may be used.
  const std::pair<ui::DBEdit*, ui::SpeedButton*> f3[] = {
      {DBEdit17, b_modalidade}, {DBEdit13, b_transportadora}, {DBEdit19, btnCidadeOrigem}, {DBEdit22, btnCidadeDestino}};
  // The button's pointer is copied into the handler, because the array is gone by the time a key
  // is pressed. The copy is named b since C++17 does not let a lambda capture a structured binding
  // directly.
  for (const auto& [edit, botao] : f3)
    edit->OnKeyDown = [b = botao](ui::Component*, int& key, int) {
      // A disabled button blocks F3 as well, so switching off the button is enough to lock the
      // lookup.
      if (key == Qt::Key_F3 && b->Enabled()) b->Click();
    };

  // The freight letter the invoice came from.
  Q_CartaFrete.SetDatabase(&DataModule_Library->Database1);
  Q_CartaFrete.Name = "Q_CartaFrete";
  // The letter's number is the series put before the document number and read as one number:
  // series "1" and document 2345 give 12345. The outer join keeps the letter when its company is
  // not found.
  Q_CartaFrete.SQL().SetText(
      "SELECT /*PRG #1754*/ C.CHAVE_ACESSO CHAVE_CTE, C.NUMERO_DOCUMENTO NUMERO_CTE,"
      "       C.VALOR_PRESTACAO_SERVICO_TOTAL VALOR_CTE, CF.SEQUENCIAL_CARTA_FRETE,"
      "       TO_NUMBER(NVL(C.SERIE, '') || C.NUMERO_DOCUMENTO) NUMERO_CARTA_FRETE,"
      "       CF.VALOR_SUBCONTRATACAO VALOR_CARTA_FRETE, C.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL EMPRESA_CTE"
      "  FROM TALVO_FIS.CTE_CARTA_FRETE CF JOIN TALVO_FIS.CTE C ON C.ID_CTE = CF.ID_CTE"
      "  LEFT JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
      " WHERE CF.SEQUENCIAL_CARTA_FRETE = :SEQUENCIAL_CARTA_FRETE");
  // The formats belong to the fields, so they are set whenever the query has opened.
  Q_CartaFrete.AfterOpen = [](db::DataSet& ds) {
    for (const char* c : {"VALOR_CTE", "VALOR_CARTA_FRETE"}) ds.FieldByName(c).DisplayFormat = "##,###,##0.00";
  };
  DS_CartaFrete.SetDataSet(&Q_CartaFrete);
  // Places the letter's read-only edits; the y is the label's, and the edit goes 14 pixels below
  // it. The field name is also part of each control's name, so it may appear only once in the
  // table.
  const struct {
    const char* campo;
    const char* titulo;
    int x, y, largura;
  } carta[] = {{"NUMERO_CTE", "CT-e", 8, 14, 80},          {"VALOR_CTE", "Valor CT-e", 92, 14, 90},
               {"NUMERO_CARTA_FRETE", "Carta Frete", 186, 14, 90}, {"VALOR_CARTA_FRETE", "Valor Carta", 280, 14, 90},
               {"EMPRESA_CTE", "Empresa CT-e", 8, 50, 362}};
  for (const auto& c : carta) {
    auto* l = new ui::Label(this, std::string("lblCarta") + c.campo, gbCartaFrete);
    l->SetCaption(c.titulo);
    l->SetBounds(c.x, c.y, c.largura, 14);
    auto* e = new ui::DBEdit(this, std::string("DBEditCarta") + c.campo, gbCartaFrete);
    e->SetBounds(c.x, c.y + 14, c.largura, 22);
    e->SetReadOnly(true);
    // Bound through the data source, so the edits follow Q_CartaFrete and need no filling when
    // AbreCartaFrete opens it for another invoice.
    e->SetField(ui::BindField(&DS_CartaFrete, c.campo));
  }
}

void TF_Nota_Entrada_Detalhe_Novo::AbreCartaFrete() {
  // Closed first, so that an invoice without a letter does not go on showing the one before it.
  // MainTable must be set and hold a record when this is called.
  Q_CartaFrete.Close();
  const db::Field& carta = MainTable->FieldByName("SEQUENCIAL_CARTA_FRETE");
  gbCartaFrete->SetVisible(!carta.IsNull());
  // The purchase-order group gives the letter room in the header's right side.
  GroupBox1->SetHeight(carta.IsNull() ? 130 : 56);
  // Without a letter the box is already hidden and the query stays closed.
  if (carta.IsNull()) return;
  Q_CartaFrete.ParamByName("SEQUENCIAL_CARTA_FRETE").SetValue(carta.Value());
  Q_CartaFrete.Open();
}

namespace {

// The word-search lookup of a code: the pick is written into the header and the code's exit runs.
void Escolhe(TF_Nota_Entrada_Detalhe_Novo& f, ui::DBEdit* edit, const db::Value& escolhido, const char* campo,
             void (TF_Nota_Entrada_Detalhe_Novo::*saida)(ui::Component*)) {
  // A null pick leaves the header untouched and does not even put it in edit.
  if (escolhido.IsNull() || !f.MainTable) return;
  db::DataSet& n = *f.MainTable;
  if (n.State() != db::DataSetState::Edit && n.State() != db::DataSetState::Insert) n.Edit();
  // Written before the exit handler runs, as that handler reads the code from the field and not
  // from the edit or from this value.
  n.FieldByName(campo).SetValue(escolhido);
  edit->Refresh();
  (f.*saida)(edit);
}

// The search form is created once and then shared, so the query, the result column and the word
// search are set again on every call. The column counts from 1, and the SQL must hold the
// :WORDSEARCH parameter.
db::Value PesquisaPalavra(ui::Component& dono, const char* sql, int coluna) {
  if (!F_PesquisaGlobal) F_PesquisaGlobal = dono.GetApplication()->CreateForm<TF_PesquisaGlobal>();
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(sql);
  F_PesquisaGlobal->ResultField = coluna;
  F_PesquisaGlobal->WordSearch = true;
  return F_PesquisaGlobal->Open();
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::b_modalidadeClick(ui::Component*) {
  Foca(DBEdit17);
  // The code is the first column of this search, hence the 1. The search runs to its end before
  // Escolhe is entered.
  Escolhe(*this, DBEdit17,
          PesquisaPalavra(*this, "SELECT /*PRG #1754*/ M.CODIGO_MODALIDADE_TRANSPORTE \"Código\", M.DESCRICAO \"Descrição\""
                          "  FROM TALVO_MAT.MODALIDADE_TRANSPORTE M WHERE UPPER(M.DESCRICAO) LIKE :WORDSEARCH"
                          " ORDER BY M.DESCRICAO",
                          1),
          "CODIGO_MODALIDADE_TRANSPORTE", &TF_Nota_Entrada_Detalhe_Novo::DBEdit17Exit);
}

void TF_Nota_Entrada_Detalhe_Novo::b_transportadoraClick(ui::Component*) {
  Foca(DBEdit13);
  // The name comes first in this search, so the carrier's number is column 2; changing the order
  // of the columns means changing that number.
  Escolhe(*this, DBEdit13,
          PesquisaPalavra(*this, "SELECT /*PRG #1754*/ T.RAZAO_SOCIAL \"Razão Social\", T.SEQUENCIAL_TRANSPORTADORA \"Código\""
                          "  FROM TALVO_VEN.TRANSPORTADORA T WHERE UPPER(T.RAZAO_SOCIAL) LIKE :WORDSEARCH"
                          " ORDER BY T.RAZAO_SOCIAL",
                          2),
          "SEQUENCIAL_TRANSPORTADORA", &TF_Nota_Entrada_Detalhe_Novo::DBEdit13Exit);
}

namespace {

// The value returned is stored in ORIGEM_FRETE or DESTINO_FRETE and then looked up by NomeCidade
// as an ID_CIDADE, so the search has to give back the id and not the name.
db::Value PesquisaCidade(ui::Component& dono) {
  return PesquisaGlobal5(dono.GetApplication())
      .Open("SELECT /*PRG #1754*/ C.ID_CIDADE \"Código\", C.DESCRICAO \"Cidade\", C.UF \"UF\" FROM TALVO_FIN.CIDADE C",
            1, 2, 1, pgWordSearch, "");
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::btnCidadeOrigemClick(ui::Component*) {
  Foca(DBEdit19);
  Escolhe(*this, DBEdit19, PesquisaCidade(*this), "ORIGEM_FRETE", &TF_Nota_Entrada_Detalhe_Novo::DBEdit19Exit);
}

void TF_Nota_Entrada_Detalhe_Novo::btnCidadeDestinoClick(ui::Component*) {
  Foca(DBEdit22);
  Escolhe(*this, DBEdit22, PesquisaCidade(*this), "DESTINO_FRETE", &TF_Nota_Entrada_Detalhe_Novo::DBEdit22Exit);
}

// --- freight links -----------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::CriaFrete() {
  db::Database* base = &DataModule_Library->Database1;
  Q_Frete_Nota.SetDatabase(base);
  Q_Frete_Nota.Name = "Q_Frete_Nota";
  // The open invoice is the freight bill here: the parameter is called SEQUENCIAL_NOTA_ENTRADA but
  // is compared with SEQUENCIAL_NOTA_FRETE, while the column SEQUENCIAL_NOTA_ENTRADA is the
  // carried invoice. The outer joins keep a link visible when its invoice or supplier is not
  // found.
  Q_Frete_Nota.SQL().SetText(
      "SELECT /*PRG #1754*/ FN.SEQUENCIAL_FRETE_NOTA_ENTRADA, FN.SEQUENCIAL_NOTA_FRETE, FN.SEQUENCIAL_NOTA_ENTRADA,"
      "       N.NOTA_ENTRADA, N.SERIE, N.ESPECIE, N.DATA_ENTRADA, N.VALOR_TOTAL, F.RAZAO_SOCIAL,"
      "       N.CODIGO_FORNECEDOR"
      "  FROM TALVO_MAT.FRETE_NOTA_ENTRADA FN"
      "  LEFT JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = FN.SEQUENCIAL_NOTA_ENTRADA"
      "  LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
      " WHERE FN.SEQUENCIAL_NOTA_FRETE = :SEQUENCIAL_NOTA_ENTRADA ORDER BY FN.SEQUENCIAL_FRETE_NOTA_ENTRADA");
  // Only the link's own three columns are written; number, series, supplier and value come from
  // the joins and are there to be shown.
  Upd_Frete_Nota.InsertSQL.SetText(
      "INSERT INTO TALVO_MAT.FRETE_NOTA_ENTRADA (SEQUENCIAL_FRETE_NOTA_ENTRADA, SEQUENCIAL_NOTA_FRETE,"
      " SEQUENCIAL_NOTA_ENTRADA) VALUES (:SEQUENCIAL_FRETE_NOTA_ENTRADA, :SEQUENCIAL_NOTA_FRETE, :SEQUENCIAL_NOTA_ENTRADA)");
  // The OLD_ parameter is the key as it was read, so the row is still found if the key itself was
  // edited.
  Upd_Frete_Nota.ModifySQL.SetText(
      "UPDATE TALVO_MAT.FRETE_NOTA_ENTRADA SET SEQUENCIAL_NOTA_FRETE = :SEQUENCIAL_NOTA_FRETE,"
      " SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
      " WHERE SEQUENCIAL_FRETE_NOTA_ENTRADA = :OLD_SEQUENCIAL_FRETE_NOTA_ENTRADA");
  Upd_Frete_Nota.DeleteSQL.SetText(
      "DELETE FROM TALVO_MAT.FRETE_NOTA_ENTRADA WHERE SEQUENCIAL_FRETE_NOTA_ENTRADA = :OLD_SEQUENCIAL_FRETE_NOTA_ENTRADA");
  // Posts and deletions wait in memory until the updates are applied, and then go through the
  // three statements above, as a joined query has no single table to write to.
  Q_Frete_Nota.SetCachedUpdates(true);
  Q_Frete_Nota.SetUpdateObject(&Upd_Frete_Nota);
  DS_Frete_Nota.SetDataSet(&Q_Frete_Nota);
  // The carried invoices' totals in money's format, as every grid of the form shows them.
  Q_Frete_Nota.AfterOpen = [](db::DataSet& ds) { ds.FieldByName("VALOR_TOTAL").DisplayFormat = "##,###,##0.00"; };
  // A new link gets its key and its freight bill at once; the carried invoice is left for the user
  // to choose. The number comes from a sequence, so a cancelled insert leaves a gap.
  Q_Frete_Nota.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("SEQUENCIAL_FRETE_NOTA_ENTRADA").SetAsFloat(ProximaSequencia("TALVO_MAT.SQ_FRETE_NOTA_ENTRADA"));
    if (MainTable) ds.FieldByName("SEQUENCIAL_NOTA_FRETE").SetValue(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
  };
  // A carried invoice entered on another day than the freight bill asks before it is linked.
  Q_Frete_Nota.BeforePost = [this](db::DataSet& ds) {
    // Without a header or a chosen invoice there are no two dates to compare, and the post goes on
    // without a question.
    if (!MainTable || ds.FieldByName("SEQUENCIAL_NOTA_ENTRADA").IsNull()) return;
    auto st = DataModule_Library->Database1.Handle()->Prepare(
        "SELECT N.NOTA_ENTRADA, N.DATA_ENTRADA FROM TALVO_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N");
    st.BindAll({{"N", ds.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
    // An invoice that is not found or has no entry date is linked without a question too.
    if (!st.Step() || st.Column(1).IsNull()) return;
    const db::Field& entradaFrete = MainTable->FieldByName("DATA_ENTRADA");
    // The whole part of a date is the day and the fraction its time: 45000.25 and 45000.75 both
    // give 45000, so the hour does not count. A freight bill without an entry date does not match,
    // and the question is asked with that date left blank.
    if (!entradaFrete.IsNull() && std::floor(st.Column(1).AsFloat()) == std::floor(entradaFrete.AsFloat())) return;
    // The freight bill's date named is the one compared, its entry date (its issue date, which
    // the question named before, read as the same date as often as not).
    const std::string texto = "A nota entrada " + st.Column(0).AsString() + " a qual irá fazer o rateio possui data entrada " +
                              db::DateToStr(st.Column(1).AsFloat()) + " diferente da nota do frete " +
                              (entradaFrete.IsNull() ? std::string() : db::DateToStr(entradaFrete.AsFloat())) +
                              ", deseja prosseguir ?";
    // Aborting before the post keeps the link from being posted; the row remains open for another
    // choice.
    if (ui::MessageDlg(texto, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) ui::Abort();
  };
  grd_FreteNota = new ui::DBGrid(this, "grd_FreteNota", TabSheetFrete->Widget());
  grd_FreteNota->SetAlign(ui::Align::Client);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunasFrete[] = {{"ESPECIE", "Esp.", 50},           {"NOTA_ENTRADA", "Nota Entrada", 90}, {"SERIE", "Série", 50},
                      {"CODIGO_FORNECEDOR", "Fornecedor", 80}, {"RAZAO_SOCIAL", "Razão Social", 320},
                      {"VALOR_TOTAL", "Valor", 100}};
  for (const auto& k : colunasFrete) {
    auto* c = new ui::GridColumn(this, std::string("grd_FreteNota") + k.campo, grd_FreteNota, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
  }
  grd_FreteNota->SetDataSource(&DS_Frete_Nota);
  auto* barra = new ui::Panel(this, "panelFrete", TabSheetFrete);
  barra->SetAlign(ui::Align::Right);
  barra->SetWidth(120);
  B_Adiciona_Nota = new ui::Button(this, "B_Adiciona_Nota", barra);
  B_Adiciona_Nota->SetCaption("Adiciona");
  B_Adiciona_Nota->SetBounds(8, 8, 104, 26);
  B_Exclui_Nota = new ui::Button(this, "B_Exclui_Nota", barra);
  B_Exclui_Nota->SetCaption("Exclui");
  B_Exclui_Nota->SetBounds(8, 40, 104, 26);
  B_Adiciona_Nota->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::B_Adiciona_NotaClick);
  B_Exclui_Nota->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::B_Exclui_NotaClick);
  // The entry form works on the same data source as the grid, so both share one current row. The
  // add and delete buttons use this form, which is why it is created together with them.
  F_Nota_Entrada_Frete_Novo = ui::Form::Create<TF_Nota_Entrada_Frete_Novo>(nullptr);
  F_Nota_Entrada_Frete_Novo->Liga(&DS_Frete_Nota);
}

// Without a header the parameter is null, and as nothing equals null in SQL the grid opens empty
// instead of keeping the links of the former invoice.
void TF_Nota_Entrada_Detalhe_Novo::AbreFreteNota() {
  Q_Frete_Nota.Close();
  Q_Frete_Nota.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
      .SetValue(MainTable ? MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value() : db::Value());
  Q_Frete_Nota.Open();
}

void TF_Nota_Entrada_Detalhe_Novo::B_Adiciona_NotaClick(ui::Component*) {
  // The handler itself refuses while the button is disabled, so calling it directly does not get
  // round the lock.
  if (!B_Adiciona_Nota->Enabled() || !MainTable) return;
  if (!Editando()) MainTable->Edit();
  Grava();  // the freight bill is stored before its links
  // Grava may leave the header browsing; it goes back to edit so that the rest of the form can
  // still be filled in.
  MainTable->Edit();
  // Opened after the save, so the parameter is the number of the header as stored and the new link
  // is added to the right list.
  AbreFreteNota();
  F_Nota_Entrada_Frete_Novo->NovoRegistro(Q_Frete_Nota);
  // The row just entered lacks the joined columns; reading the list again brings its number,
  // supplier and value from the database.
  AbreFreteNota();
}

// Works on the grid's current link, and an empty list is turned away first as it has none. The
// header is neither saved nor put in edit here.
void TF_Nota_Entrada_Detalhe_Novo::B_Exclui_NotaClick(ui::Component*) {
  if (!B_Exclui_Nota->Enabled() || Q_Frete_Nota.IsEmpty()) return;
  F_Nota_Entrada_Frete_Novo->ExcluiRegistro(Q_Frete_Nota);
}
