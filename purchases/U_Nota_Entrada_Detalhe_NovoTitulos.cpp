// " Títulos a Pagar " of the purchase-invoice form: the titles that pay the supplier, added through
// the payables list (or as a carrier's freight instalments), changed and removed.
#include <cmath>
#include <memory>

#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Application.h"
#include "purchases/CamposNota.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Novo.h"
#include "purchases/U_TitulosPagarNota.h"

using campos_nota::Num;
using campos_nota::Texto;

namespace {

// A statement run with its parameters (Execute writes OUT values back into them).
void Executa(db::Connection& c, const std::string& sql, db::Params p) { c.Execute(sql, p); }

// One row per instalment rule of the invoice's carrier (none: one row with GERA_TITULO_FRETE_AUTO 0).
const char* const kSqlVerificaTransportadora =
    "SELECT /*PRG #1754*/ CASE WHEN NVL(C.FRETE, 0) = 1 AND NVL(T.ID_TRANSP_PARAMETROS, 0) > 0"
    "                           AND NVL(G.UTILIZA_FECHAMENTO_FIN_FRETE, 0) = 1 THEN 1 ELSE 0 END GERA_TITULO_FRETE_AUTO,"
    "       P.NUMERO, P.PERCENTUAL, NVL(P.DIAS_VENCIMENTO, 0) DIAS_VENCIMENTO,"
    "       NVL(P.CRITERIO_APROVACAO_PARCELAS, 'T') CRITERIO_APROVACAO_PARCELAS,"
    "       (SELECT MAX(U.NUMERO) FROM TALVO_VEN.TRANSP_PARAMETROS_PARCELAS U"
    "         WHERE U.ID_TRANSP_PARAMETROS = T.ID_TRANSP_PARAMETROS) ULTIMA_PARCELA"
    "  FROM TALVO_MAT.NOTA_ENTRADA N"
    "  LEFT JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
    "  LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
    "  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = F.ID_ENTIDADE"
    "  LEFT JOIN TALVO_VEN.TRANSP_PARAMETROS_PARCELAS P ON P.ID_TRANSP_PARAMETROS = T.ID_TRANSP_PARAMETROS"
    "  LEFT JOIN TALVO.CONFIG_TALVO G ON 1 = 1"
    " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
    " ORDER BY P.NUMERO";

// Every title of the invoice, of both branches of the list: advances and contract titles detached
// (their VENCIMENTOS_NOTA row for the invoice goes), the others deleted.
void ExcluiTitulosNota(db::Connection& c, const db::Value& nota) {
  // The keys and origins are read in full and the statement closed before anything changes,
  // because the loop below updates and deletes rows of the two tables this query reads.
  std::vector<std::pair<db::Value, std::string>> titulos;
  {
    // A title can belong to the invoice through its own SEQUENCIAL_NOTA_ENTRADA or through a
    // VENCIMENTOS_NOTA row. With both conditions joined by OR on one table, a title that meets
    // both still comes back once. A null origin is read as M, so the title falls in the group that
    // is deleted.
    auto st = c.Prepare(
        "SELECT T.SEQUENCIAL_TITULO_PAGAR, NVL(T.ORIGEM, 'M') FROM TALVO_FIN.TITULO_PAGAR T"
        " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :N"
        "    OR T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM TALVO_MAT.VENCIMENTOS_NOTA V"
        "                                      WHERE V.SEQUENCIAL_NOTA_ENTRADA = :N)");
    st.BindAll({{"N", nota}});
    while (st.Step()) titulos.emplace_back(st.Column(0), st.Column(1).AsString());
  }
  // Nothing is committed here. The caller holds the transaction, so a failure halfway can undo the
  // titles already handled.
  for (const auto& [titulo, origem] : titulos) {
    // With titles of origin A, M and T on an invoice, the first and last keep their TITULO_PAGAR
    // rows and lose their link, and the second is deleted.
    if (origem == "A" || origem == "T") {
      Executa(c, "UPDATE TALVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                {{"T", titulo}});
      Executa(c, "DELETE FROM TALVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND SEQUENCIAL_TITULO_PAGAR = :T",
                {{"N", nota}, {"T", titulo}});
    } else {
      Executa(c, "DELETE FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", titulo}});
    }
  }
}

// The payables list of one add, change or removal, freed (with its detail) however it ends.
struct ListaTitulos {
  // Owned by this guard and freed in its destructor. References taken from the list, such as its
  // query or its detail, are good only while the guard is in scope.
  TF_Titulo_Pagar* lista;
  // The application becomes the list's owner when the form has one, otherwise the form itself. The
  // function called here takes that owner and is not the form's method of the same name.
  explicit ListaTitulos(ui::Component* tela)
      : lista(CriaTitulosPagar(tela->GetApplication() ? static_cast<ui::Component*>(tela->GetApplication()) : tela)) {}
  // The global pointer is cleared before the list is freed, and just when it points to this list,
  // so it is not left on a dead object and another open list keeps its own.
  ~ListaTitulos() {
    if (F_Titulo_Pagar == lista) F_Titulo_Pagar = nullptr;
    ui::Free(lista);
  }
  TF_Titulo_Pagar* operator->() const { return lista; }
};

// The list's query on one title as the invoice's operations open it (every company and situation).
void AbreNaChave(TF_Titulo_Pagar& lista, double chave) {
  lista.sql_titulo_pagar = lista.Q_TituloPagar.SQL().Text();
  AbreTituloPagar(lista, chave);
}

}  // namespace

// Prepares the form's side of the titles: the carrier query's database and text, the three button
// handlers and the scroll handler. It must run before the first click, since the handlers open
// Q_VerificaTransportadora without setting its SQL.
void TF_Nota_Entrada_Detalhe_Novo::CriaTitulosPagar() {
  Q_VerificaTransportadora.SetDatabase(&DataModule_Library->Database1);
  Q_VerificaTransportadora.Name = "Q_VerificaTransportadora";
  // The text has one parameter, the invoice key. Each click handler closes the query, sets the key
  // and opens it again, so the rows belong to the invoice at hand.
  Q_VerificaTransportadora.SQL().SetText(kSqlVerificaTransportadora);
  b_add_vencimento->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::b_add_vencimentoClick);
  b_modifica_vencimento->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::b_modifica_vencimentoClick);
  b_exclui_vencimento->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::b_exclui_vencimentoClick);
  // Moving to another title decides again which buttons are allowed, because removal depends on
  // the current row.
  Q_Titulo_Pagar.AfterScroll = [this](db::DataSet& ds) { Q_Titulo_PagarAfterScroll(ds); };
}

// Packs the invoice's present state for the payables screens. The flag and the due-date mark are
// taken at the time of the call, so they have to be set on the form beforehand.
TNotaEntradaTitulos TF_Nota_Entrada_Detalhe_Novo::NotaTitulos() {
  TNotaEntradaTitulos nota;
  nota.cabecalho = MainTable;
  nota.flag = flag;
  nota.InsereDataVencimentoTitulo = InsereDataVencimentoTitulo;
  // An open invoice is also reported as closed while an automatic freight title is being changed.
  // With flag "Modifica" and v_titulos_frete_automatico true the result is true whatever
  // NotaFechada answers; with "Adiciona" it depends on NotaFechada alone.
  nota.v_nota_entrada_fechado = NotaFechada() || (flag == "Modifica" && v_titulos_frete_automatico);
  return nota;
}

// Sets the change and remove buttons for the current title. For an invoice whose situation starts
// with F it returns at once and leaves the buttons as they are.
void TF_Nota_Entrada_Detalhe_Novo::Q_Titulo_PagarAfterScroll(db::DataSet& ds) {
  if (!MainTable || Texto(MainTable, "SITUACAO").substr(0, 1) == "F") return;
  // With no row there is nothing to change or remove, and the field read further down would have
  // no title behind it.
  if (!ds.Active() || ds.IsEmpty()) {
    b_modifica_vencimento->SetEnabled(false);
    b_exclui_vencimento->SetEnabled(false);
    return;
  }
  const bool livre = v_credito_icms_ativo_permanente == 0;
  b_modifica_vencimento->SetEnabled(livre);
  // A title tied to a withheld-tax line can be changed but not removed from here, so removal also
  // needs SEQUENCIAL_TRIBUTACAO_ENTRADA to be null.
  b_exclui_vencimento->SetEnabled(livre && ds.FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").IsNull());
}

// Applies two restrictions on top of whatever the buttons already show. When neither holds,
// nothing is touched, so it has to run after the code that enables them.
void TF_Nota_Entrada_Detalhe_Novo::controlaBotoesTitulosPagar() {
  // This case wins over the expense contract below: all three buttons go off and the method ends.
  if (vObrigatorioTituloPagar == 2) {
    for (ui::Button* b : {b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento}) b->SetEnabled(false);
    return;
  }
  // For an expense contract, titles are neither added nor removed by hand. Changing one stays
  // possible when the list is open and has a row.
  if (contrato_despesa != 1) return;
  const bool linhas = Q_Titulo_Pagar.Active() && !Q_Titulo_Pagar.IsEmpty();
  b_add_vencimento->SetEnabled(false);
  b_exclui_vencimento->SetEnabled(false);
  b_modifica_vencimento->SetEnabled(linhas && v_credito_icms_ativo_permanente != 1);
}

// An invoice whose origin starts with R, or one with a non-zero v_credito_icms_ativo_permanente,
// loses adding, changing and removing, on the buttons and on the matching menu items alike.
void TF_Nota_Entrada_Detalhe_Novo::AplicaOrigemTitulos() {
  const bool retorno = MainTable && Texto(MainTable, "ORIGEM").substr(0, 1) == "R";
  const bool livre = !retorno && v_credito_icms_ativo_permanente == 0;
  for (ui::Button* b : {b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento}) b->SetEnabled(livre);
  for (ui::MenuItem* m : {Adiciona2, Modifica2, Exclui2}) m->Enabled = livre;
  // The grid stays enabled in both cases, so the titles can still be browsed when they cannot be
  // edited.
  grd_Titulo_Pagar->SetEnabled(true);
}

// Works from the broad setting to the exceptions: first the containers are switched, then single
// buttons are corrected. Reversing the order would let the container calls overwrite the
// exceptions.
void TF_Nota_Entrada_Detalhe_Novo::HabilitaTitulos(bool status) {
  HabilitaControles(grd_Titulo_Pagar, status);
  HabilitaControles(pgcTitulos, status);
  // Without compensation the titles' group sits on the tab itself, outside the page control.
  HabilitaControles(GrTitulo, status);
  // Enabling the containers may have switched these on, so they are taken back for this kind of
  // invoice, the menu items included.
  if (status && v_credito_icms_ativo_permanente == 1) {
    for (ui::Button* b : {b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento}) b->SetEnabled(false);
    for (ui::MenuItem* m : {Adiciona2, Modifica2, Exclui2}) m->Enabled = false;
  }
  // Even when the titles are being disabled, the change button is put back on unless
  // v_credito_icms_ativo_permanente is 1.
  if (!status) b_modifica_vencimento->SetEnabled(v_credito_icms_ativo_permanente != 1);
  // Money left to apportion keeps the buttons off whatever was enabled here.
  if (SaldoCustoPendente()) AplicaSaldoAosTitulos();
}

// Compares each item's value with the sum of its cost-object rows and returns true when they
// agree. Otherwise it lists the material codes in a message and returns false, which stops the
// adding of titles. Without an invoice table there is nothing to compare and the answer is true.
bool TF_Nota_Entrada_Detalhe_Novo::verificaDivergenciaRateioItem() {
  if (!MainTable) return true;
  db::DataSet& n = *MainTable;
  // The item's share of the invoice discount is subtracted just when the invoice has a discount
  // and a positive total of goods plus services. In other cases DESCONTO_NOTA is ignored.
  const bool semDesconto = Num(n, "DESCONTOS") <= 0 || Num(n, "TOTAL_PRODUTOS") + Num(n, "VALOR_SERVICO") <= 0;
  // When the category asks for cost objects on items, every item is checked. Otherwise the loop
  // looks at the items marked for direct application and skips the rest.
  const bool categoria = Num(BuscaCampo("TALVO_MAT.CATEGORIA_NOTA_ENTRADA", "OBJETO_CUSTO_ITEM_NOTA_ENTRADA",
                                        "SEQUENCIAL_CATEGORIA_ENTRADA", n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value())) == 1;
  auto st = DataModule_Library->Database1.Handle()->Prepare(
      "SELECT /*PRG #1754*/ I.CODIGO_MATERIAL, NVL(I.VALOR_TOTAL, 0), NVL(I.DESCONTO_NOTA, 0), NVL(I.VALOR_FRETE, 0),"
      "       NVL(I.DESPESAS_ACESSORIAS, 0), NVL(I.APLICACAO_DIRETA, 0),"
      "       NVL((SELECT SUM(O.VALOR) FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA O"
      "             WHERE O.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA AND O.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
      "               AND O.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO), 0)"
      "  FROM TALVO_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY I.SEQUENCIAL_ITEM_ENTRADA");
  st.BindAll({{"N", n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
  // Both sides are compared as text in this two-decimal mask, so a difference that disappears in
  // rounding to cents does not count as a divergence.
  const char* mascara = "##,###,###,##0.00";
  std::string lista;
  while (st.Step()) {
    if (!categoria && Num(st.Column(5)) != 1) continue;
    const double total = Num(st.Column(1));
    // An item of 100.00 with a discount share of 10.00, freight of 5.00 and expenses of 2.00 must
    // have 97.00 in cost objects. On an invoice without discount the same item needs 107.00.
    const double valor = (semDesconto ? total : total - Num(st.Column(2))) + Num(st.Column(3)) + Num(st.Column(4));
    const std::string item = total != 0 ? db::FormatFloat(mascara, valor) : std::string();
    if (item != db::FormatFloat(mascara, Num(st.Column(6))))
      lista += (lista.empty() ? "" : ",") + st.Column(0).AsString();
  }
  if (lista.empty()) return true;
  ui::MessageDlg("Existem os itens (" + lista +
                     ") com divergência de rateio de custo. Necessário ajustar antes de adicionar os títulos a pagar!",
                 ui::mtInformation, ui::mbOK);
  return false;
}

// Suggests a due date as text, counted from the invoice's emission date, or returns an empty
// string when there is none. Mode 1 uses the payment terms of the purchase orders delivered by the
// invoice. The other mode uses the sales orders listed in CLAUSULA_IN under key 70, which the
// caller must fill first. MainTable must be set.
std::string TF_Nota_Entrada_Detalhe_Novo::SugereVencimentoTitulo(int modo) {
  db::DataSet& n = *MainTable;
  if (n.FieldByName("DATA_EMISSAO").IsNull()) return {};
  // The time of day is dropped, so adding days gives a whole date.
  const double base = std::floor(n.FieldByName("DATA_EMISSAO").AsDateTime());
  db::Connection& c = *DataModule_Library->Database1.Handle();
  const db::Value nota = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  if (modo == 1) {
    // The shortest term among the orders' payment forms counts, and orders of another supplier are
    // left out.
    const db::Value dias = c.QueryValue(
        "SELECT /*PRG #1754*/ MIN(F.DIAS) FROM TALVO_MAT.PAGAMENTO_COMPRA P"
        "  JOIN TALVO_MAT.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = P.ID_FORMA_PAGAMENTO"
        "  JOIN TALVO_MAT.ORDEM_COMPRA O ON O.NUMERO_ORDEM_COMPRA = P.NUMERO_ORDEM_COMPRA"
        "                               AND O.ANO_ORDEM_COMPRA = P.ANO_ORDEM_COMPRA"
        "  JOIN TALVO_MAT.ORDEM_COMPRA_ENTREGUE E ON E.ID_ORDEM_COMPRA = O.ID_ORDEM_COMPRA"
        " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :N AND O.CODIGO_FORNECEDOR = :F AND NVL(F.DIAS, 0) >= 0",
        {{"N", nota}, {"F", n.FieldByName("CODIGO_FORNECEDOR").Value()}});
    // Null means no term was found, while 0 is a real term and suggests the emission date itself.
    // With an emission date of 45000 and a term of 30 the result is the text of 45030.
    if (!dias.IsNull()) return db::DateToStr(base + Num(dias));
    // Without a term, the company's minimum number of days is used. If that is zero or not set, no
    // date is suggested.
    const double minimo = Num(BuscaCampo("TALVO_FIN.PARAMETROS", "DIAS_MINIMO_VENCIMENTO", "CODIGO_EMPRESA",
                                         n.FieldByName("CODIGO_EMPRESA").Value()));
    return minimo > 0 ? db::DateToStr(base + minimo) : std::string();
  }
  const db::Value dias = c.QueryValue(
      "SELECT /*PRG #1754*/ MIN(PC.QUANTIDADE_DIAS) FROM TALVO_VEN.PEDIDO P"
      "  JOIN TALVO_VEN.PARCELA_CONDICAO PC ON PC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO"
      " WHERE P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 70)");
  // This mode does not fall back on the company's minimum. No condition found means no suggestion.
  return dias.IsNull() ? std::string() : db::DateToStr(base + Num(dias));
}

// Runs the adding of a title from start to end: checks, saving the invoice, offering advances and
// compensation, creating either the freight instalments or one title through the list, linking the
// compensation and reopening the titles. The order matters because each amount is read after the
// step that can change it.
void TF_Nota_Entrada_Detalhe_Novo::b_add_vencimentoClick(ui::Component*) {
  if (!MainTable) return;
  if (!verificaDivergenciaRateioItem()) return;
  // The button's state is tested again because the handler can also be called by code while the
  // button is off.
  if (!b_add_vencimento->Enabled()) return;
  db::DataSet& n = *MainTable;
  const db::Value nota = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  if (!Valida_GeracaoTitPagar_ImpostosRetidos(Num(nota))) return;
  flag = "Adiciona";
  if (n.State() != db::DataSetState::Edit && n.State() != db::DataSetState::Insert) n.Edit();
  // The invoice is stored first, since the queries and procedures below find it in the database by
  // its key and would not see edits still held in the form. Afterwards the record is put back in
  // edit state.
  Grava();
  n.Edit();
  db::Connection& c = *DataModule_Library->Database1.Handle();
  // This sum just decides whether advances are offered. The amount used for the new title is read
  // afresh further down.
  const double coberto = Num(c.QueryValue(
      "SELECT /*PRG #1754*/ SUM(VALOR_PAGO) FROM TALVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
      {{"N", nota}}));
  double total = Num(n, "VALOR_TOTAL");
  // An invoice that transfers ICMS may have a total of zero. Its transfer value then stands in for
  // the total in all that follows.
  if (total == 0 && NFE_transferenciaICMS == 1) total = ValorNotaTransferenciaICMS(Num(nota));
  if (coberto < total) OfereceAdiantamentos(total);
  // Read after the advances have been offered, so that those the clerk has just linked count as
  // paid.
  const double pago = compras::ValorPagoNota(c, nota);
  if (pago == 0 && total == 0) {
    ui::MessageDlg("Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!",
                   ui::mtWarning, ui::mbOK);
    return;
  }
  // Both sides are rounded to cents first, so a sum of 100.004 against a total of 100.00 is
  // accepted and 100.01 is refused.
  if (ArredondaDecimais(2, pago) > ArredondaDecimais(2, total)) {
    ui::MessageDlg("Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total "
                   "da nota!",
                   ui::mtWarning, ui::mbOK);
    return;
  }
  const double aberto = total - pago;
  const db::Value empresaSessao(static_cast<double>(EmpresaAtual()));
  const bool compensacao = Num(BuscaCampo("TALVO_FIN.PARAMETROS", "UTILIZA_COMPENSACAO_FINANCEIRA", "CODIGO_EMPRESA",
                                          empresaSessao)) == 1;
  // Reset before the offer, so the answer from an earlier click does not carry over to this one.
  InseriuCompensacao = false;
  // Returned goods skip the compensation offer. For other invoices list 3 is emptied even when the
  // company does not use compensation, so no old entries stay in it.
  if (Num(n, "DEVOLUCAO") == 0) {
    LimpaClausulaIn(3);
    if (compensacao) OfereceCompensacao();
  }
  const double retido = ValorImpostosRetidos(Num(nota));
  double novo = 0;
  // A title is created when something is left after the withheld taxes. With a total of 1000, 200
  // paid and 50 withheld, 800 is open and 750 remains to be billed. With 950 paid, the open 50
  // equals the withheld 50 and no title is made.
  if (ArredondaDecimais(2, aberto) - ArredondaDecimais(2, retido) > 0) {
    // The local company of the new titles.
    db::Value local = BuscaCampo("TALVO_FIN.PARAMETROS", "CODIGO_EMPRESA_LOCAL_TIT_PAGAR", "CODIGO_EMPRESA", empresaSessao);
    // The local company is looked for in three places, the first found winning: the session
    // company's parameter, the highest one set for the database user, and last the session company
    // itself.
    if (local.IsNull())
      local = c.QueryValue(
          "SELECT /*PRG #1754*/ MAX(CODIGO_EMPRESA_LOCAL) FROM TALVO_FIN.PARAMETRO_LOCAL_COBRANCA"
          " WHERE USUARIO = TRIM(USER) AND CODIGO_EMPRESA = :E",
          {{"E", n.FieldByName("CODIGO_EMPRESA").Value()}});
    if (local.IsNull()) local = empresaSessao;
    // The creditor: the supplier, or a client that is a supplier entity.
    db::Value credor = n.FieldByName("CODIGO_FORNECEDOR").Value();
    // An invoice without a supplier code is owed to its client, who is accepted when registered as
    // an entity of type 3. Otherwise the click ends before a title is created.
    if (Num(credor) == 0) {
      const db::Value cliente = n.FieldByName("CODIGO_CLIENTE").Value();
      const double fornecedor = Num(c.QueryValue(
          "SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_VEN.ENTIDADE E"
          "  JOIN TALVO_VEN.RELACIONAMENTO_ENTIDADE R ON R.ID_ENTIDADE = E.ID_ENTIDADE"
          "  JOIN TALVO_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE"
          " WHERE E.CODIGO_ENTIDADE = :C AND T.CODIGO_TIPO_ENTIDADE = 3",
          {{"C", cliente}}));
      if (Num(cliente) == 0 || fornecedor == 0) {
        ui::MessageDlg("Atenção! Este cliente não é um fornecedor!", ui::mtWarning, ui::mbOK);
        return;
      }
      credor = cliente;
    }
    Q_VerificaTransportadora.Close();
    Q_VerificaTransportadora.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(nota);
    Q_VerificaTransportadora.Open();
    // The flag is worked out from the invoice, its carrier and the configuration, not from the
    // instalment, so the first row answers for all rows.
    if (!Q_VerificaTransportadora.IsEmpty() && Num(Q_VerificaTransportadora.FieldByName("GERA_TITULO_FRETE_AUTO").Value()) != 0) {
      GeraParcelasFrete(aberto, retido, credor, local);
      // GeraParcelasFrete leaves the list on its last row, so after it has created the instalments
      // the compensation is linked to that title.
      if (!Q_Titulo_Pagar.IsEmpty()) novo = Num(Q_Titulo_Pagar.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    } else {
      novo = AdicionaTituloLista(total, aberto, retido, credor, local);
      // A negative result means the clerk may not use the title species, and the whole operation
      // stops. Zero means no title was kept, and the steps below still run.
      if (novo < 0) return;
    }
  } else if (Q_Titulo_Pagar.Active() && !Q_Titulo_Pagar.IsEmpty()) {
    // Nothing is left to bill, so any compensation is linked to the title currently selected in
    // the list.
    novo = Num(Q_Titulo_Pagar.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
  }
  // The link is made before the tax procedure, whose block ends with its own COMMIT and makes
  // permanent whatever is still pending on the connection.
  if (compensacao) VinculaCompensacao(novo);
  // The withheld-tax lines get their own titles once the supplier has one.
  Executa(c,
          "BEGIN TALVO_FIN.PKG_TITULO_PAGAR.ATUALIZAIMPOSTOTITULODATAPGTO(:p_sequencial_nota_entrada,"
          " :p_seq_tributacao_entrada, :p_codigo_empresa); COMMIT; END;",
          {{"p_sequencial_nota_entrada", nota}, {"p_seq_tributacao_entrada", db::Value()},
           {"p_codigo_empresa", n.FieldByName("CODIGO_EMPRESA").Value()}});
  if (F_Nota_Entrada_Novo) MainTable = &F_Nota_Entrada_Novo->Q_Nota_Entrada;
  AbreTitulosPagar();
  habilitaDesabilitaCampos();
}

// Creates one title for each instalment rule of the carrier. Q_VerificaTransportadora must already
// be open on this invoice. The open amount comes in before withholding, and the withheld part is
// taken off here.
void TF_Nota_Entrada_Detalhe_Novo::GeraParcelasFrete(double aberto, double retido, const db::Value& credor,
                                                     const db::Value& local) {
  db::DataSet& n = *MainTable;
  db::Connection& c = *DataModule_Library->Database1.Handle();
  const db::Value nota = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  const db::Value empresa = n.FieldByName("CODIGO_EMPRESA").Value();
  // The category's species must be granted to the user. A category without a species finds no row
  // in the join and is refused as well.
  const double permitida = Num(c.QueryValue(
      "SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA C"
      "  JOIN TALVO_FIN.ESPECIE_TITULO_USUARIO U ON U.SEQUENCIAL_ESPECIE_TITULO = C.SEQUENCIAL_ESPECIE_TITULO"
      " WHERE U.USUARIO = :U AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :C",
      {{"U", QString::fromStdString(UsuarioAtual()).trimmed().toUpper().toStdString()},
       {"C", db::Value(static_cast<double>(std::llround(Num(n, "SEQUENCIAL_CATEGORIA_ENTRADA"))))}}));
  if (permitida == 0) {
    ui::MessageDlg("Espécie de Título não permitida para o usuário! Por favor, verifique!", ui::mtWarning, ui::mbOK);
    return;
  }
  const db::Value complemento =
      BuscaCampo("TALVO_MAT.PARAMETRO_MATERIAIS", "COMPLEMENTO_TITULO", "CODIGO_EMPRESA", empresa);
  // The entry date without its time serves both as the emission date of the titles and as the
  // start for counting the days to each due date.
  const double entrada = std::floor(n.FieldByName("DATA_ENTRADA").AsDateTime());
  // The withheld amount is spread over the instalments in their shares of the open amount, in
  // cents, the last taking the rest: each keeps the carrier's percentage of what is paid.
  struct Parcela {
    double numero, dias, valor;
    bool aprova;
  };
  std::vector<Parcela> parcelas;
  // The highest instalment number, repeated on every row. The query sorts by NUMERO, so the row
  // with this number comes at the end, when the others have been added up.
  const double ultima = Num(Q_VerificaTransportadora.FieldByName("ULTIMA_PARCELA").Value());
  double acumulado = 0;
  for (Q_VerificaTransportadora.First(); !Q_VerificaTransportadora.Eof(); Q_VerificaTransportadora.Next()) {
    db::DataSet& r = Q_VerificaTransportadora;
    const double numero = Num(r, "NUMERO");
    double parte;
    // Each instalment but the last is a rounded percentage of the open amount, and the last takes
    // what remains, whatever its own percentage says. For 100.00 at 33.33% each, the parts are
    // 33.33, 33.33 and 33.34, which add up exactly.
    if (numero != ultima) {
      parte = ArredondaDecimais(2, Num(r, "PERCENTUAL") * aberto / 100);
      acumulado += parte;
    } else {
      parte = ArredondaDecimais(2, aberto - acumulado);
    }
    // The approval mark goes to instalment 1 alone, when the criterion is S and there are at least
    // two instalments. With the default T no instalment gets it.
    parcelas.push_back({numero, Num(r, "DIAS_VENCIMENTO"), parte,
                        Texto(r, "CRITERIO_APROVACAO_PARCELAS") == "S" && numero == 1 && ultima > 1});
  }
  const double descontar = ArredondaDecimais(2, retido);
  double descontado = 0;
  // The loop is skipped when nothing is withheld, and the test on the open amount also keeps the
  // division valid. With 10.00 withheld from 33.33, 33.33 and 33.34, the deductions are 3.33, 3.33
  // and 3.34, leaving three titles of 30.00.
  for (size_t i = 0; i < parcelas.size() && descontar > 0 && aberto > 0; ++i) {
    const double parte = i + 1 == parcelas.size() ? ArredondaDecimais(2, descontar - descontado)
                                                    : ArredondaDecimais(2, descontar * parcelas[i].valor / aberto);
    descontado = ArredondaDecimais(2, descontado + parte);
    parcelas[i].valor = ArredondaDecimais(2, parcelas[i].valor - parte);
  }
  db::Database& base = DataModule_Library->Database1;
  // A transaction is started here just when none is open. If the caller already has one,
  // committing or rolling back is left to the caller.
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  // All instalments are stored or none: an error in one undoes those before it when the
  // transaction is our own, and the exception goes on to the caller.
  try {
    for (const Parcela& p : parcelas) {
      // The key is taken from the sequence beforehand because both the title and its cost rows
      // need it.
      const double chave = ProximaSequencia("TALVO_FIN.SQ_TITULO_PAGAR");
      db::StoredProc sp(&base);
      sp.StoredProcName = "TALVO_FIN.COMPLEMENTO_TITULO";
      sp.Params().CreateParam(db::FieldType::Float, "P_SEQUENCIAL_NOTA_ENTRADA", db::ParamDirection::Input);
      sp.Params().CreateParam(db::FieldType::Float, "P_COMPLEMENTO_TITULO", db::ParamDirection::Input);
      sp.Params().CreateParam(db::FieldType::String, "P_COMPLEMENTO_TITULO_NUMERO", db::ParamDirection::Output);
      sp.Params().CreateParam(db::FieldType::Float, "p_numero_complemento", db::ParamDirection::Input);
      sp.ParamByName("P_SEQUENCIAL_NOTA_ENTRADA").SetValue(nota);
      sp.ParamByName("P_COMPLEMENTO_TITULO").SetValue(complemento);
      sp.ParamByName("p_numero_complemento").SetValue(n.FieldByName("NUMERO_COMPLEMENTO").Value());
      // The title number is asked for once per instalment, after the earlier ones have been
      // inserted. The output parameter can be read once the procedure has run.
      sp.ExecProc();
      compras::TituloPagarNota t;
      t.titulo = db::Value(chave);
      t.fornecedor = credor;
      t.emissao = entrada;
      t.vencimento = entrada + p.dias;
      t.valor = p.valor;
      t.numero = sp.ParamByName("P_COMPLEMENTO_TITULO_NUMERO").Value();
      t.empresa = empresa;
      t.nota = nota;
      t.empresaLocal = local;
      t.indice = n.FieldByName("CODIGO_INDICE").Value();
      compras::InsereTituloPagarNota(c, t);
      // The cost rows refer to the title by its key, so they come after its insertion.
      compras::GeraCustoTituloPagar(c, nota, db::Value(chave), p.aprova);
    }
    if (propria) base.Commit();
  } catch (...) {
    if (propria && base.InTransaction()) base.Rollback();
    throw;
  }
  AbreTitulosPagar();
  // The caller takes the current row as the new title, so the list has to end up on the last one.
  Q_Titulo_Pagar.Last();
}

// Adds one title through the payables list and its detail screen. It returns the title's key if
// the title is in the database at the end, 0 if it was not kept, and -1 if the user may not use
// the species.
double TF_Nota_Entrada_Detalhe_Novo::AdicionaTituloLista(double total, double aberto, double retido,
                                                         const db::Value& credor, const db::Value& local) {
  db::DataSet& n = *MainTable;
  db::Connection& c = *DataModule_Library->Database1.Handle();
  const db::Value nota = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  const db::Value empresa = n.FieldByName("CODIGO_EMPRESA").Value();
  const std::string usuario = QString::fromStdString(UsuarioAtual()).trimmed().toUpper().toStdString();
  // M1: the category's species, else the company's default, granted to the user.
  db::Value especie = BuscaCampo("TALVO_MAT.CATEGORIA_NOTA_ENTRADA", "SEQUENCIAL_ESPECIE_TITULO",
                                 "SEQUENCIAL_CATEGORIA_ENTRADA", n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
  // A category with a null or zero species falls back on the company's default. The permission
  // check below applies to whichever was chosen.
  if (Num(especie) == 0) especie = BuscaCampo("TALVO_MAT.PARAMETRO_MATERIAIS", "SEQUENCIAL_ESPECIE_DEFAULT", "CODIGO_EMPRESA", empresa);
  const double permitida = Num(c.QueryValue(
      "SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_FIN.ESPECIE_TITULO_USUARIO WHERE SEQUENCIAL_ESPECIE_TITULO = :E AND USUARIO = :U",
      {{"E", especie}, {"U", usuario}}));
  if (Num(especie) == 0 || permitida == 0) {
    ui::MessageDlg("Espécie de Título não permitida para o usuário! Verifique!", ui::mtError, ui::mbOK);
    return -1;
  }
  // M2: the due date the occurrence reports' orders or the purchase orders suggest.
  std::string sugerido;
  // The list is emptied first, so orders left from an earlier title do not affect the shortest
  // term found by SugereVencimentoTitulo.
  LimpaClausulaIn(70);
  // Occurrence reports take precedence. The purchase orders are consulted just when there are no
  // reports, and with neither the suggestion stays empty.
  if (Q_BO.Active() && !Q_BO.IsEmpty()) {
    for (Q_BO.First(); !Q_BO.Eof(); Q_BO.Next()) InsereClausulaIn(70, TVariant::Float(Num(Q_BO.FieldByName("SEQUENCIAL_PEDIDO").Value())));
    sugerido = SugereVencimentoTitulo(0);
  } else if (Num(c.QueryValue("SELECT COUNT(*) FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                              {{"N", nota}})) > 0) {
    sugerido = SugereVencimentoTitulo(1);
  }
  // M3-M4: the payables list, a new title of the invoice.
  ListaTitulos lista(this);
  db::Query& q = lista->Q_TituloPagar;
  // The query has to be open before a row can be inserted. The key passed here is not that of the
  // new title, which is read after the insertion.
  AbreNaChave(*lista.lista, 1);
  lista->titulo = true;
  q.Insert();
  // The key must be filled by the time Insert returns. It is used later to reopen the title, to
  // store its cost row and to check whether it was saved.
  const double chave = Num(q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
  auto F = [&q](const char* campo) -> db::Field& { return q.FieldByName(campo); };
  F("SEQUENCIAL_NOTA_ENTRADA").SetValue(nota);
  F("CODIGO_EMPRESA").SetValue(empresa);
  F("CODIGO_EMPRESA_LOCAL").SetValue(local);
  // M5: the contractual discount of the occurrence reports' orders.
  const double entrada = std::floor(n.FieldByName("DATA_ENTRADA").AsDateTime());
  const double minimo = Num(BuscaCampo("TALVO_FIN.PARAMETROS", "DIAS_MINIMO_VENCIMENTO", "CODIGO_EMPRESA", empresa));
  double taxa = 0, desconto = 0;
  if (Num(BuscaCampo("TALVO_VEN.PARAMETROS", "GERA_DESC_TIT_ACORDO_COMERCIAL", "CODIGO_EMPRESA", empresa)) == 1) {
    const db::Value t = c.QueryValue(
        // The order items of the goods the invoice's occurrence reports brought back.
        "SELECT /*PRG #1754*/ MAX(I.DESCONTO_CONTRATUAL) FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV B"
        "  JOIN TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI ON BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV"
        "  JOIN TALVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO"
        "                              AND I.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO"
        " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :N",
        {{"N", nota}});
    // Null means no order item was found, so rate and discount stay at zero. A rate of 2.5 on a
    // total of 1000 gives 25.00.
    if (!t.IsNull()) {
      taxa = t.AsFloat();
      desconto = ArredondaDecimais(2, taxa * total / 100);
    }
  }
  // M6: the due date, the suggestion winning when it is later than the minimum term.
  double vencimento = minimo > 0 ? entrada + minimo : entrada;
  if (!sugerido.empty()) {
    // The mark records that a suggestion existed, even if the minimum term turns out later and
    // wins. NotaTitulos passes it on.
    InsereDataVencimentoTitulo = "S";
    double lido;
    try {
      // The suggestion arrives as text and is read back as a date. If it cannot be read, the
      // server's current date takes its place.
      lido = std::floor(db::StrToDateTime(sugerido));
    } catch (const std::exception&) {
      lido = std::floor(DataHoraServidor());
    }
    if (lido > vencimento) vencimento = lido;
  } else {
    InsereDataVencimentoTitulo.clear();
  }
  // M7: the title's fields; its value in cents.
  F("CODIGO_FORNECEDOR").SetValue(credor);
  // The title's emission date is the invoice's entry date, not the invoice's own emission date.
  F("DATA_EMISSAO").SetAsDateTime(entrada);
  F("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(vencimento);
  F("DATA_VENCIMENTO").SetAsDateTime(vencimento);
  F("ORIGEM").SetAsString("M");
  // Net of withheld taxes: 800.00 open with 50.00 withheld gives a title of 750.00.
  F("VALOR").SetAsFloat(ArredondaDecimais(2, aberto - retido));
  F("NUMERO_TITULO_BANCO").SetAsString(".");
  F("CODIGO_EMPENHO").SetValue(BuscaCampo("TALVO_MAT.FORNECEDOR", "CODIGO_EMPENHO", "CODIGO_FORNECEDOR",
                                          n.FieldByName("CODIGO_FORNECEDOR").Value()));
  F("CODIGO_INDICE").SetValue(n.FieldByName("CODIGO_INDICE").Value());
  // The index description is copied when the invoice's query has that field; FindField allows for
  // its absence.
  if (const db::Field* d = n.FindField("DESCRICAO_INDICE")) F("DESCRICAO_INDICE").SetValue(d->Value());
  {
    db::StoredProc sp(&DataModule_Library->Database1);
    sp.StoredProcName = "TALVO_FIN.COMPLEMENTO_TITULO";
    sp.Params().CreateParam(db::FieldType::Float, "P_SEQUENCIAL_NOTA_ENTRADA", db::ParamDirection::Input);
    sp.Params().CreateParam(db::FieldType::Float, "P_COMPLEMENTO_TITULO", db::ParamDirection::Input);
    sp.Params().CreateParam(db::FieldType::String, "P_COMPLEMENTO_TITULO_NUMERO", db::ParamDirection::Output);
    sp.Params().CreateParam(db::FieldType::Float, "p_numero_complemento", db::ParamDirection::Input);
    sp.ParamByName("P_SEQUENCIAL_NOTA_ENTRADA").SetValue(nota);
    sp.ParamByName("P_COMPLEMENTO_TITULO").SetValue(
        BuscaCampo("TALVO_MAT.PARAMETRO_MATERIAIS", "COMPLEMENTO_TITULO", "CODIGO_EMPRESA", empresa));
    sp.ParamByName("p_numero_complemento").SetValue(n.FieldByName("NUMERO_COMPLEMENTO").Value());
    sp.ExecProc();
    F("NUMERO_TITULO").SetValue(sp.ParamByName("P_COMPLEMENTO_TITULO_NUMERO").Value());
  }
  F("RAZAO_SOCIAL_FORNECEDOR").SetValue(BuscaCampo("TALVO_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR", credor));
  // M8: the contractual discount as a percentage until the due date (not before today).
  if (desconto > 0) {
    // The rate is stored, not the amount. The amount just decides whether there is a discount, so
    // a rate that comes to 0.00 after rounding is not recorded.
    F("DESCONTO").SetAsFloat(taxa);
    F("DESC_TIPO_DESCONTO").SetAsString("%");
    F("TIPO_DESCONTO").SetAsString("P");
    F("DATA_DESCONTO").SetAsDateTime(std::max(vencimento, std::floor(DataHoraServidor())));
  }
  // M9: stored before the detail opens when the configuration says so.
  bool descartado = false;
  if (Num(LeConfiguracao("INSERE_TITULO_AUTOMATICO_NF")) == 1) {
    // A title of zero or less is not stored. The insertion is cancelled and the detail does not
    // open.
    if (Num(F("VALOR").Value()) <= 0) {
      q.Cancel();
      descartado = true;
    } else {
      db::Database& base = DataModule_Library->Database1;
      // Post keeps the row in the query's cache, ApplyUpdates sends it to the database and
      // CommitUpdates clears the cache after the commit. On failure CancelUpdates drops the cached
      // row, so it is not sent again later.
      q.Post();
      const bool propria = !base.InTransaction();
      if (propria) base.StartTransaction();
      try {
        q.ApplyUpdates();
        if (propria) base.Commit();
        q.CommitUpdates();
      } catch (...) {
        if (propria && base.InTransaction()) base.Rollback();
        q.CancelUpdates();
        throw;
      }
      // The query is reopened on the stored title, so the detail edits an existing row instead of
      // a pending insertion.
      AbreNaChave(*lista.lista, chave);
      q.Edit();
      const db::Value desde = LeConfiguracao("DATA_SISTEMA_CUSTO_NE");
      // The cost row is made for entries on or after the configured date, and not at all when that
      // date is not set. The total must be positive because the query divides by it.
      if (!desde.IsNull() && !n.FieldByName("DATA_ENTRADA").IsNull() && std::floor(desde.AsFloat()) <= entrada &&
          total > 0) {
        // The values are copied out so that the statement is closed before the INSERT runs.
        db::Value objeto, empenho, valor;
        bool achou = false;
        {
          auto st = c.Prepare(
              "SELECT /*PRG #1754*/ E.CODIGO_OBJETO_CUSTO, O.CODIGO_EMPENHO,"
              "       ROUND(O.VALOR_TOTAL * CASE WHEN NVL(TALVO_FIN.VALOR_INDICE(O.CODIGO_INDICE, N.DATA_EMISSAO), 0) = 0"
              "                                  THEN 1 ELSE TALVO_FIN.VALOR_INDICE(O.CODIGO_INDICE, N.DATA_EMISSAO) END"
              "             / :VALOR_TOTAL * T.VALOR, 2)"
              "  FROM TALVO_FIN.TITULO_PAGAR T"
              "  JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA"
              "  JOIN TALVO_MAT.ORDEM_COMPRA_ENTREGUE OE ON OE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
              "  JOIN TALVO_MAT.ORDEM_COMPRA O ON O.ID_ORDEM_COMPRA = OE.ID_ORDEM_COMPRA"
              "  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
              " WHERE T.SEQUENCIAL_TITULO_PAGAR = :T AND E.CODIGO_OBJETO_CUSTO IS NOT NULL AND O.CODIGO_EMPENHO IS NOT NULL"
              " ORDER BY OE.ID_ORDEM_COMPRA_ENTREGUE");
          st.BindAll({{"VALOR_TOTAL", total}, {"T", chave}});
          // One order is used, the first by ID_ORDEM_COMPRA_ENTREGUE. An order of 500 at an index
          // of 2, on an invoice of 1000 with a title of 750, gives 500 * 2 / 1000 * 750 = 750.00.
          // A missing or zero index counts as 1 and gives 375.00.
          achou = st.Step();
          if (achou) objeto = st.Column(0), empenho = st.Column(1), valor = st.Column(2);
        }
        if (achou) {
          Executa(c, 
              "INSERT /*PRG #1754*/ INTO TALVO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR,"
              " CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR)"
              " VALUES (TALVO_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :T, :O, :E, :V)",
              {{"T", chave}, {"O", objeto}, {"E", empenho}, {"V", valor}});
        }
      }
    }
  }
  // M10-M12: the detail on the new title; the list goes with the guard.
  // A discarded title leaves nothing to show (the list's row then is not the invoice's).
  if (!descartado && (q.State() == db::DataSetState::Insert || q.State() == db::DataSetState::Edit)) {
    TF_Titulo_Pagar_Detalhe& d = *lista->Detalhe;
    d.AtivaOuDesativa = true;
    // The New command is closed off as button, menu item and shortcut, so the screen stays on the
    // title being added for this invoice.
    d.B_Novo->SetVisible(false);
    d.Novo1->Visible = false;
    d.Novo1->Enabled = false;
    d.Novo1->SetShortCut(ui::ShortCut{});
    d.RG_Origem->SetEnabled(false);
    // The detail works directly on the list's query, so the fields filled above appear in it and
    // its changes go to the same row.
    d.MainTable = &q;
    d.ShowModal();
    // A row still being edited when the screen closes was not saved and is given up. A title
    // already stored above stays in the database.
    if (q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert) q.Cancel();
  }
  // The database decides, not the query's state: a title the clerk abandoned returns 0, and one
  // stored before the detail opened returns its key even if the later edits were cancelled.
  return Num(c.QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                          {{"T", chave}})) > 0
             ? chave
             : 0;
}

// Opens the selected title in the payables list and starts the list's own change command on it.
// The list is freed at the end of the inner block, before the form's titles are read again.
void TF_Nota_Entrada_Detalhe_Novo::b_modifica_vencimentoClick(ui::Component*) {
  if (!b_modifica_vencimento->Enabled() || !MainTable || !Q_Titulo_Pagar.Active() || Q_Titulo_Pagar.IsEmpty()) return;
  db::DataSet& n = *MainTable;
  // NotaTitulos reads this flag when it works out whether the invoice counts as closed, so it is
  // set before the list is created.
  flag = "Modifica";
  ImportacaoAutomatica = false;
  {
    ListaTitulos lista(this);
    AbreNaChave(*lista.lista, Num(Q_Titulo_Pagar.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()));
    // The selected title exists in the form's list, so an empty result here is taken to mean that
    // the user may not change it.
    if (lista->Q_TituloPagar.IsEmpty()) {
      ui::MessageDlg("Usuário não possui direitos para alterar este vencimento !", ui::mtInformation, ui::mbOK);
    } else {
      TF_Titulo_Pagar_Detalhe& d = *lista->Detalhe;
      d.B_Novo->SetVisible(false);
      d.Novo1->Visible = false;
      d.Novo1->Enabled = false;
      d.Novo1->SetShortCut(ui::ShortCut{});
        d.RG_Origem->SetEnabled(false);
      Q_VerificaTransportadora.Close();
      Q_VerificaTransportadora.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
      Q_VerificaTransportadora.Open();
      // Set just before the click and cleared right after, so that NotaTitulos reports the invoice
      // as closed during this change and not afterwards.
      v_titulos_frete_automatico =
          !Q_VerificaTransportadora.IsEmpty() && Num(Q_VerificaTransportadora.FieldByName("GERA_TITULO_FRETE_AUTO").Value()) == 1;
      lista->B_Altera->Click();
      v_titulos_frete_automatico = false;
    }
  }
  if (F_Nota_Entrada_Novo) MainTable = &F_Nota_Entrada_Novo->Q_Nota_Entrada;
  AbreTitulosPagar();
}

// Removes the selected title in one of three ways: freight instalments all together, ordinary
// titles one at a time through the detail, and advances or contract titles by detaching them from
// the invoice.
void TF_Nota_Entrada_Detalhe_Novo::b_exclui_vencimentoClick(ui::Component*) {
  if (!b_exclui_vencimento->Enabled() || !MainTable || !Q_Titulo_Pagar.Active() || Q_Titulo_Pagar.IsEmpty()) return;
  db::DataSet& n = *MainTable;
  const db::Value nota = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  const db::Value empresa = n.FieldByName("CODIGO_EMPRESA").Value();
  db::Database& base = DataModule_Library->Database1;
  db::Connection& c = *base.Handle();
  // Switched off while the removal runs, so a second click is stopped by the test above.
  b_exclui_vencimento->SetEnabled(false);
  // Its destructor runs on every way out, including a refused question or an exception. The button
  // comes back when titles remain and v_credito_icms_ativo_permanente is 0.
  struct Reabilita {
    TF_Nota_Entrada_Detalhe_Novo& f;
    ~Reabilita() {
      if (f.Q_Titulo_Pagar.Active() && !f.Q_Titulo_Pagar.IsEmpty() && f.v_credito_icms_ativo_permanente == 0)
        f.b_exclui_vencimento->SetEnabled(true);
    }
  } reabilita{*this};
  Q_VerificaTransportadora.Close();
  Q_VerificaTransportadora.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(nota);
  Q_VerificaTransportadora.Open();
  const std::string origem = Texto(Q_Titulo_Pagar, "ORIGEM");
  if (!Q_VerificaTransportadora.IsEmpty() && Num(Q_VerificaTransportadora.FieldByName("GERA_TITULO_FRETE_AUTO").Value()) != 0) {
    // The freight instalments go together: the clerk is told so first.
    const int titulos = Q_Titulo_Pagar.RecordCount();
    // The question comes before the transaction starts, so no transaction is held open while the
    // clerk decides.
    if (ui::MessageDlg("Os títulos desta nota são parcelas de frete geradas automaticamente: todos os " +
                           std::to_string(titulos) +
                           " títulos da nota serão excluídos (adiantamentos e títulos de contrato serão "
                           "desvinculados). Deseja continuar?",
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
      return;
    const bool propria = !base.InTransaction();
    if (propria) base.StartTransaction();
    try {
      ExcluiTitulosNota(c, nota);
      if (propria) base.Commit();
    } catch (...) {
      if (propria && base.InTransaction()) base.Rollback();
      // After a failure the list is read again, so the screen shows the titles still there, and
      // then the error goes on.
      AbreTitulosPagar();
      throw;
    }
    AbreTitulosPagar();
  } else if (origem != "A" && origem != "T") {
    // Read while the row still exists, because the tax procedure needs it after the title has been
    // removed.
    const double tributacao = Num(Q_Titulo_Pagar.FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").Value());
    {
      ListaTitulos lista(this);
      AbreNaChave(*lista.lista, Num(Q_Titulo_Pagar.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()));
      if (!lista->Q_TituloPagar.IsEmpty())
        lista->Detalhe->ExcluiRegistro(Q_Titulo_Pagar);
      else
        ui::MessageDlg("Usuário não possui direitos para excluir este vencimento !", ui::mtInformation, ui::mbOK);
    }
    // The invoice's withheld-tax titles follow what is left, for the invoice's company.
    Executa(c, 
        "BEGIN TALVO_FIN.PKG_TITULO_PAGAR.ATUALIZAIMPOSTOTITULODATAPGTO(:p_sequencial_nota_entrada,"
        " :p_seq_tributacao_entrada, :p_codigo_empresa); COMMIT; END;",
        {{"p_sequencial_nota_entrada", nota}, {"p_seq_tributacao_entrada", tributacao}, {"p_codigo_empresa", empresa}});
    if (F_Nota_Entrada_Novo) MainTable = &F_Nota_Entrada_Novo->Q_Nota_Entrada;
    AbreTitulosPagar();
    habilitaDesabilitaCampos();
  } else {
    // Detaching an advance needs the clerk's consent. A contract title is detached without a
    // question.
    if (origem == "A" && ui::MessageDlg("Deseja DESVINCULAR o título de adiantamento da Nota?", ui::mtConfirmation,
                                        ui::mbYesNo) != ui::mrYes)
      return;
    const db::Value titulo = Q_Titulo_Pagar.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
    const bool propria = !base.InTransaction();
    if (propria) base.StartTransaction();
    try {
      // Both links have to go in the same transaction: a title with either one left would still
      // count as belonging to the invoice.
      Executa(c, "UPDATE TALVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                {{"T", titulo}});
      Executa(c, 
          "DELETE FROM TALVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND CODIGO_FORNECEDOR = :F"
          " AND SEQUENCIAL_TITULO_PAGAR = :T",
          {{"N", nota}, {"F", Q_Titulo_Pagar.FieldByName("CODIGO_FORNECEDOR").Value()}, {"T", titulo}});
      if (propria) base.Commit();
    } catch (...) {
      if (propria && base.InTransaction()) base.Rollback();
      throw;
    }
    AbreTitulosPagar();
  }
  // Reached when a branch runs to its end, not after a refused question. The compensated titles
  // are read again just when their tab is in use.
  if (tbsTituloReceber->TabVisible()) AbreTitulosCompensados();
}
