// The header form's recalculation of its items after the products total, the discount or the
// accessory expenses were left with a new value: each item's share of the discount and expenses
// and its ICMS again, its cost lines following the new shares, the rounding remainder on the
// largest item, the unit costs after a discount and the generated tax lines. All of it is written
// in one transaction: a failure half-way leaves the invoice as it was.
#include <cmath>
#include <string>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Fiscal.h"
#include "platform/db/Connection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

namespace {

// Statements sent through this handle join the transaction that RecalculaImpostoItem starts on the
// same Database1 object.
db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }
// Null counts as 0 in the sums and comparisons here; code that must tell an unset amount from a
// zero one has to test IsNull itself.
double Num(const db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); }
double Num(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
// A column the dataset does not carry also reads as 0, so a misspelt name shows up as a zero
// amount and not as an error.
double Num(const db::DataSet& d, const char* c) {
  const db::Field* f = d.FindField(c);
  return f ? Num(*f) : 0;
}

// One item's shares, ICMS and release flags.
const char* const kSqlAtualizaItem =
    "UPDATE TALVO_MAT.ITEM_ENTRADA SET DESPESAS_ACESSORIAS = :despesas_acessorias,"
    "       ACRESCIMO_NOTA = :despesas_acessorias, ICMS = :icms, REDUCAO_ICMS = :reducao_icms,"
    "       BASE_CALCULO_ICMS = :base_calculo_icms, VALOR_ICMS_NFE = :valor_icms_nfe,"
    "       TRIBUTACAO_ALTERADA_MANUAL = :tributacao_alterada_manual, DESCONTO_NOTA = :desconto_nota,"
    "       LIBERADO_VALOR_ICMS_NFE = 0, LIBERADO_VALOR_IPI_NFE = 0, LIBERADO_VALOR_PIS_NFE = 0,"
    "       LIBERADO_VALOR_COFINS_NFE = 0, LIBERADO_VALOR_ISS = 0"
    " WHERE SEQUENCIAL_ITEM_ENTRADA = :sequencial_item_entrada";

}  // namespace

// Feeds the unit-cost pass at the end of AjustaRateioDescontoDespesas, which binds the header's
// discount and products total. The CASE keeps the division defined: a function result of 90 gives
// 7.5 for a quantity of 12, and stays 90 when the quantity is null or 0.
const char* const TF_Nota_Entrada_Detalhe_Novo::kSqlItemNota =
    "SELECT /*PRG #1754*/ I.SEQUENCIAL_ITEM_ENTRADA,"
    "       TALVO_MAT.CALCULA_VALOR_UNITARIO(I.SEQUENCIAL_NOTA_ENTRADA, I.CODIGO_MATERIAL, :DESCONTO_NOTA, :TOTAL_PRODUTOS)"
    "       / CASE WHEN NVL(I.QUANTIDADE_UND, 0) = 0 THEN 1 ELSE I.QUANTIDADE_UND END VALOR_UNITARIO_CORRIGIDO"
    "  FROM TALVO_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
    " ORDER BY I.SEQUENCIAL_ITEM_ENTRADA";

// Decides whether RecalculaImpostoItem has to run, from the new_ and old_ pairs of the three
// header amounts. The old_ figures are those of the last completed recalculation, so they must not
// be moved forward anywhere before the items are rewritten.
void TF_Nota_Entrada_Detalhe_Novo::RecalculaImpostoItens() {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  // Expenses are spread over products plus services, so one of the two must be above zero.
  // Expenses of 50 with no products pass when the service value is 200, and are refused when it is
  // 0.
  if (new_despesas_acessorias > 0 && new_total_produtos == 0 && Num(n, "VALOR_SERVICO") == 0) {
    ui::MessageDlg("Para informar despesas acessórias o campo Valor Produtos deve ser maior que zero!", ui::mtError,
                   ui::mbOK);
    Foca(DBEdit7);
    ui::Abort();
  }
  // The amounts are compared exactly, without a tolerance: a difference of one cent in one of them
  // is enough to go on.
  if (new_total_produtos == old_total_produtos && new_descontos == old_descontos &&
      new_despesas_acessorias == old_despesas_acessorias)
    return;
  // Without a discount or an expense there is nothing to apportion.
  if (new_despesas_acessorias <= 0 && old_despesas_acessorias <= 0 && new_descontos <= 0 && old_descontos <= 0) return;
  // MAX tells whether some item carries the manual flag, while COUNT over a column skips nulls.
  // Items flagged null, 0 and 1 give manual 1 and itens 2.
  auto st = Base().Prepare(
      "SELECT /*PRG #1754*/ NVL(MAX(NVL(TRIBUTACAO_ALTERADA_MANUAL, 0)), 0), COUNT(TRIBUTACAO_ALTERADA_MANUAL)"
      "  FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N");
  st.BindAll({{"N", n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
  double manual = 0, itens = 0;
  if (st.Step()) {
    manual = Num(st.Column(0));
    itens = Num(st.Column(1));
  }
  if (itens == 0) return;
  // The question comes up only when an item has the flag at 1, because RecalculaImpostoItem writes
  // 0 to that flag on each item it goes through. An answer other than Yes, closing the dialog
  // included, takes the refusal branch.
  if (manual == 1 &&
      ui::MessageDlg("Existem tributações que foram alteradas manualmente, devido a essa alteração as tributações serão "
                     "reprocessadas e as alterações manuais serão perdidas, deseja continuar?",
                     ui::mtWarning, ui::mbYesNo) != ui::mrYes) {
    // The header goes back to the figures the items were apportioned by.
    if (n.State() != db::DataSetState::Edit && n.State() != db::DataSetState::Insert) n.Edit();
    n.FieldByName("TOTAL_PRODUTOS").SetAsFloat(old_total_produtos);
    n.FieldByName("DESCONTOS").SetAsFloat(old_descontos);
    n.FieldByName("DESPESAS_ACESSORIAS").SetAsFloat(old_despesas_acessorias);
    // Runs after the three fields are restored, so that it works from the old figures and not from
    // the refused ones.
    Valor_Total();
    // With both sides of each pair equal again, the next call stops at the comparison above and
    // does not ask a second time.
    new_total_produtos = old_total_produtos;
    new_descontos = old_descontos;
    new_despesas_acessorias = old_despesas_acessorias;
    return;
  }
  RecalculaImpostoItem();
}

// Rewrites each item from the header dataset's amounts, then settles the rounding and generates
// the tax lines, in that order. It uses MainTable without testing it, so the caller must have done
// so, as RecalculaImpostoItens does.
void TF_Nota_Entrada_Detalhe_Novo::RecalculaImpostoItem() {
  db::DataSet& n = *MainTable;
  const db::Value nota = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  db::Connection& c = Base();
  db::Database& banco = DataModule_Library->Database1;
  // Loads the items before anything is written. The loop relies on these rows still holding the
  // earlier shares after each UPDATE, since it passes them on as the OLD_ values.
  AbreItens();
  // The inner NVL covers items without a discount, the outer one an invoice without items, for
  // which SUM gives null.
  const double descontosItens = Num(c.QueryValue(
      "SELECT /*PRG #1754*/ NVL(SUM(NVL(VALOR_DESCONTO_ITEM, 0)), 0) FROM TALVO_MAT.ITEM_ENTRADA"
      " WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
      {{"N", nota}}));
  // Discounts given item by item are not apportioned again.
  const double descontoRateado = descontosItens == 0 ? Num(n, "DESCONTOS") : 0;
  const double totalNota = Num(n, "TOTAL_PRODUTOS") + Num(n, "VALOR_SERVICO");
  const double despesasNota = Num(n, "DESPESAS_ACESSORIAS");

  // A transaction is started, committed or rolled back here only if none was open. Inside a
  // caller's transaction the changes stay pending, and after a failure the rollback is left to
  // that caller.
  const bool propria = !banco.InTransaction();
  if (propria) banco.StartTransaction();
  pbRecalculo->SetMax(Q_Item_Entrada.RecordCount());
  pbRecalculo->SetVisible(true);
  // The destructor hides the bar on the normal way out and also when the catch block throws again.
  struct Esconde {
    ui::ProgressBar* pb;
    ~Esconde() { pb->SetVisible(false); }
  } esconde{pbRecalculo};
  try {
    for (Q_Item_Entrada.First(); !Q_Item_Entrada.Eof(); Q_Item_Entrada.Next()) {
      const db::DataSet& i = Q_Item_Entrada;
      // These start from the stored figures, except desconto, which starts at 0 so that no earlier
      // share carries over. The same variables are handed to CalculaImpostosItemEntrada and then
      // bound to the UPDATE.
      double aliquota = Num(i, "ICMS"), reducao = Num(i, "REDUCAO_ICMS"), base = Num(i, "BASE_CALCULO_ICMS");
      double valorIcms = Num(i, "VALOR_ICMS_NFE"), despesas = Num(i, "DESPESAS_ACESSORIAS"), desconto = 0;
      // The IPI counts only for an item whose flag is 1: with a VALOR_IPI of 30 and the flag at 0
      // or null, 0 is passed.
      const double ipiNaBase = Num(i, "DESTACA_IPI_BASE_CALCULO_ICMS") == 1 ? Num(i, "VALOR_IPI") : 0;
      const int tipoTributacao = static_cast<int>(Num(c.QueryValue(
          "SELECT /*PRG #1754*/ CODIGO_TIPO_TRIBUTACAO FROM TALVO_FIS.SITUACAO_TRIBUTARIA"
          " WHERE CODIGO_SITUACAO_TRIBUTARIA = :S",
          {{"S", i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").Value()}})));
      CalculaImpostosItemEntrada(aliquota, reducao, base, descontoRateado, Num(i, "VALOR_MERCADORIA"), totalNota,
                                 despesasNota, Num(i, "VALOR_FRETE"), ipiNaBase, tipoTributacao, 0, desconto, despesas,
                                 valorIcms, 1, 1, Num(nota), Num(i, "SEQUENCIAL_ITEM_ENTRADA"),
                                 static_cast<int>(Num(i, "NAO_CONSIDERA_DESCONTO")), 0, 0, db::Value(0), 0, 0);
      const db::Value item = i.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value();
      // One bind fills both DESPESAS_ACESSORIAS and ACRESCIMO_NOTA, so the two columns stay equal.
      // AjustaRateioDescontoDespesas depends on that: it measures the remainder on ACRESCIMO_NOTA
      // and adds it to both. The release flags go to 0 because they were given for the former tax
      // figures.
      c.ExecuteWith(kSqlAtualizaItem, {{"despesas_acessorias", db::Value(despesas)},
                                   {"icms", db::Value(aliquota)},
                                   {"reducao_icms", db::Value(reducao)},
                                   {"base_calculo_icms", db::Value(base)},
                                   {"valor_icms_nfe", db::Value(valorIcms)},
                                   {"tributacao_alterada_manual", db::Value(0)},
                                   {"desconto_nota", db::Value(desconto)},
                                   {"sequencial_item_entrada", item}});
      // Receives the shares before and after, for example expenses of 10 and then 12. The old pair
      // has to come from the loaded row, as the table already holds the new one.
      c.ExecuteWith("BEGIN TALVO_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_DISTRIBUICAO_FINANC(:SEQUENCIAL_ITEM_ENTRADA,"
                " :OLD_DESCONTO_NOTA, :OLD_DESPESAS_ACESSORIAS, :NEW_DESCONTO_NOTA, :NEW_DESPESAS_ACESSORIAS); END;",
                {{"SEQUENCIAL_ITEM_ENTRADA", item},
                 {"OLD_DESCONTO_NOTA", db::Value(Num(i, "DESCONTO_NOTA"))},
                 {"OLD_DESPESAS_ACESSORIAS", db::Value(Num(i, "DESPESAS_ACESSORIAS"))},
                 {"NEW_DESCONTO_NOTA", db::Value(desconto)},
                 {"NEW_DESPESAS_ACESSORIAS", db::Value(despesas)}});
      pbRecalculo->StepIt();
      ui::Application::ProcessMessages();
    }
    // Must wait for the end of the loop: the remainder is known only when the shares of all items
    // are stored. The tax lines follow, so that they are generated after the adjusted shares are
    // in place.
    AjustaRateioDescontoDespesas(Num(n, "DESCONTOS"), despesasNota, Num(nota));
    GeraTributacaoItens();
    if (propria) banco.Commit();
  } catch (...) {
    // InTransaction is tested again because the failure may have come from the commit itself, with
    // the transaction already over.
    if (propria && banco.InTransaction()) banco.Rollback();
    // Reads the items again so that the form does not go on showing rows from before the failure;
    // the error still reaches the caller.
    AbreItens();
    throw;
  }
  AbreItens();
  // Moved forward only on success. After an error the pairs still differ, so the next call to
  // RecalculaImpostoItens tries again.
  old_total_produtos = new_total_produtos;
  old_descontos = new_descontos;
  old_despesas_acessorias = new_despesas_acessorias;
}

void TF_Nota_Entrada_Detalhe_Novo::AjustaRateioDescontoDespesas(double descontoNota, double despesasNota,
                                                                double sequencialNotaEntrada) {
  db::Connection& c = Base();
  const db::Value nota(sequencialNotaEntrada);
  // The largest item (a tie: the smallest key) takes the remainder, once the items make up the invoice.
  auto st = c.Prepare(
      "SELECT /*PRG #1754*/ I.SEQUENCIAL_ITEM_ENTRADA,"
      "       :DESCONTO - (SELECT NVL(SUM(NVL(X.DESCONTO_NOTA, 0)), 0) FROM TALVO_MAT.ITEM_ENTRADA X"
      "                     WHERE X.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA) DIF_DESCONTO,"
      "       :DESPESAS - (SELECT NVL(SUM(NVL(X.ACRESCIMO_NOTA, 0)), 0) FROM TALVO_MAT.ITEM_ENTRADA X"
      "                     WHERE X.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA) DIF_DESPESAS"
      "  FROM TALVO_MAT.ITEM_ENTRADA I"
      "  JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"
      " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND (:DESCONTO > 0 OR :DESPESAS > 0)"
      "   AND NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0) ="
      "       (SELECT NVL(SUM(NVL(X.VALOR_TOTAL, 0)), 0) FROM TALVO_MAT.ITEM_ENTRADA X"
      "         WHERE X.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA)"
      " ORDER BY NVL(I.VALOR_TOTAL, 0) DESC, I.SEQUENCIAL_ITEM_ENTRADA");
  st.BindAll({{"NOTA", nota}, {"DESCONTO", db::Value(descontoNota)}, {"DESPESAS", db::Value(despesasNota)}});
  db::Value ajustado;
  double difDesconto = 0, difDespesas = 0;
  // Only the first row is used, as the ORDER BY puts the chosen item there. There is no row when
  // neither amount is positive or when the items' VALOR_TOTAL does not add up to the stored
  // header; the shares then stay as they are.
  if (st.Step()) {
    difDesconto = Num(st.Column(1));
    difDespesas = Num(st.Column(2));
    // Half a cent separates a real remainder from floating-point noise, and fabs lets a negative
    // one through, as when shares add up to 100.01 of 100.00. If either difference passes, both
    // are added; if neither does, ajustado stays null and the two updates below are skipped.
    if (std::fabs(difDesconto) >= 0.005 || std::fabs(difDespesas) >= 0.005) ajustado = st.Column(0);
  }
  if (!ajustado.IsNull())
    c.ExecuteWith("UPDATE TALVO_MAT.ITEM_ENTRADA SET DESCONTO_NOTA = NVL(DESCONTO_NOTA, 0) + :D,"
              "       ACRESCIMO_NOTA = NVL(ACRESCIMO_NOTA, 0) + :E, DESPESAS_ACESSORIAS = NVL(DESPESAS_ACESSORIAS, 0) + :E"
              " WHERE SEQUENCIAL_ITEM_ENTRADA = :I AND SEQUENCIAL_NOTA_ENTRADA = :N",
              {{"D", db::Value(difDesconto)}, {"E", db::Value(difDespesas)}, {"I", ajustado}, {"N", nota}});
  // The adjusted item's last cost line takes what its lines now lack of the item's value.
  if (!ajustado.IsNull()) {
    // Compares what the item should cost with the sum of its cost lines: 1000 plus 20 of expenses
    // less 33.34 of discount is 986.66, so lines adding up to 986.67 give -0.01. The line with the
    // highest key takes it.
    auto custo = c.Prepare(
        "SELECT /*PRG #1754*/ NVL(I.VALOR_TOTAL, 0) + NVL(I.DESPESAS_ACESSORIAS, 0) - NVL(I.DESCONTO_NOTA, 0)"
        "       + NVL(I.VALOR_ICMS_ST_RETIDO, 0) - SUM(NVL(O.VALOR, 0)), MAX(O.ID_OBJETO_CUSTO_ITEM_ENTRADA)"
        "  FROM TALVO_MAT.ITEM_ENTRADA I"
        "  JOIN TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA O ON O.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"
        "                                           AND O.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
        "                                           AND O.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO"
        " WHERE I.SEQUENCIAL_ITEM_ENTRADA = :I"
        " GROUP BY I.VALOR_TOTAL, I.DESPESAS_ACESSORIAS, I.DESCONTO_NOTA, I.VALOR_ICMS_ST_RETIDO"
        " HAVING NVL(I.VALOR_TOTAL, 0) + NVL(I.DESPESAS_ACESSORIAS, 0) - NVL(I.DESCONTO_NOTA, 0) <> SUM(NVL(O.VALOR, 0))");
    custo.BindAll({{"I", ajustado}});
    db::Value diferenca, linha;
    if (custo.Step()) {
      diferenca = custo.Column(0);
      linha = custo.Column(1);
    }
    // An item without cost lines yields no row, so diferenca stays null, reads as 0 and linha is
    // never used unset.
    if (std::fabs(Num(diferenca)) >= 0.005) {
      c.ExecuteWith("UPDATE TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = NVL(VALOR, 0) + :D"
                " WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :L",
                {{"D", diferenca}, {"L", linha}});
    }
  }
  // After a discount each item's unit cost follows its new share.
  if (Num(MainTable->FieldByName("DESCONTOS")) > 0) {
    // This pass does not depend on a remainder having been found. The query is closed before its
    // parameters change, so that opening it runs it with this invoice's values.
    Q_ItemNota.Close();
    Q_ItemNota.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(nota);
    Q_ItemNota.ParamByName("DESCONTO_NOTA").SetValue(MainTable->FieldByName("DESCONTOS").Value());
    Q_ItemNota.ParamByName("TOTAL_PRODUTOS").SetValue(MainTable->FieldByName("TOTAL_PRODUTOS").Value());
    Q_ItemNota.Open();
    for (Q_ItemNota.First(); !Q_ItemNota.Eof(); Q_ItemNota.Next())
      c.ExecuteWith("UPDATE TALVO_MAT.ITEM_ENTRADA SET VALOR_UNITARIO = :V WHERE SEQUENCIAL_ITEM_ENTRADA = :I",
                {{"V", Q_ItemNota.FieldByName("VALOR_UNITARIO_CORRIGIDO").Value()},
                 {"I", Q_ItemNota.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value()}});
    Q_ItemNota.Close();
  }
}
