// " Outros Impostos " of the purchase-invoice form: taxes withheld at source and other taxes, and the
// check that they allow the invoice's payable titles. A line is typed by hand (ORIGEM 'M'), so the
// tax lines generated again from the items never replace it.
#include <set>

#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Messages.h"
#include "purchases/BotoesGrade.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "purchases/U_Nota_Entrada_Novo.h"

namespace {

// Null reads as 0 here, so a flag that is null and one that holds 0 take the same branch in the
// comparisons made through this helper.
double Num(const db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); }
// Takes the single value of a query. MAX over no rows gives null, so a tax type that is not
// registered behaves as one whose flag is 0.
double Num(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
std::string Texto(const db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }

// The invoice's lines of taxation type 1 that are other taxes: for Brazil (55) no ICMS, IPI, PIS,
// COFINS or ISS (on a freight invoice the ISS is one); any line elsewhere.
const char* const kSqlOutraTributacao =
    "SELECT /*PRG #1754*/ T.*, I.DESCRICAO NOME_IMPOSTO, I.RETENCAO_FONTE, I.BASE_CALCULO_CUMULATIVA,"
    "       I.TIPO_ALIQUOTA_IMP_RETENCAO, R.CODIGO_RETENCAO, R.DESCRICAO DESCRICAO_CODIGO_RETENCAO"
    "  FROM TALVO_MAT.V_TRIBUTACAO_ENTRADA T"
    "  LEFT JOIN TALVO_FIS.TIPO_IMPOSTO I ON I.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO"
    "  LEFT JOIN TALVO_FIS.TIPO_RETENCAO_IRRF R ON R.ID_TIPO_RETENCAO_IRRF = T.ID_TIPO_RETENCAO_IRRF"
    " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND T.CODIGO_TIPO_TRIBUTACAO = 1"
    "   AND ((:CODIGO_PAIS = 55 AND T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 11)) OR :CODIGO_PAIS <> 55"
    "     OR (:FRETE = 1 AND T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4)))"
    " ORDER BY T.SEQUENCIAL_TRIBUTACAO_ENTRADA";

// The SET list of the UPDATE. ORIGEM, CODIGO_TIPO_TRIBUTACAO and CODIGO_NATUREZA_OPERACAO are
// absent, so editing a line keeps the values it was inserted with. An amount left empty is stored
// as 0, not as null, which keeps the list in step with the INSERT.
const char* const kCamposGravados =
    " SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO,"
    " DESTACADO = :DESTACADO, ID_TIPO_RETENCAO_IRRF = :ID_TIPO_RETENCAO_IRRF,"
    " LIBERADO_IMPOSTO_CREDITADO = :LIBERADO_IMPOSTO_CREDITADO, BASE_CALCULO = NVL(:BASE_CALCULO, 0),"
    " ALIQUOTA = NVL(:ALIQUOTA, 0), IMPOSTO_CREDITADO = NVL(:IMPOSTO_CREDITADO, 0)";

}  // namespace

// Wires the query, its update statements, the grid, the buttons, the menu and the edit dialog, but
// opens nothing: AbreOutrosImpostos does that. It has to run first, because opening or scrolling
// the query leads to AtualizaBotoesOutrosImpostos, which uses the buttons and menu items created
// here.
void TF_Nota_Entrada_Detalhe_Novo::CriaOutrosImpostos() {
  Q_Outra_Tributacao.SetDatabase(&DataModule_Library->Database1);
  Q_Outra_Tributacao.Name = "Q_Outra_Tributacao";
  Q_Outra_Tributacao.SQL().SetText(kSqlOutraTributacao);
  // The taxation type 1 and the origin 'M' are literals, so what reaches the table does not depend
  // on the values the dataset holds for those two fields. The type 1 is also what makes the line
  // come back in the SELECT, which filters on it.
  Upd_Outra_Tributacao.InsertSQL.SetText(
      "INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
      " CODIGO_TIPO_IMPOSTO, DESTACADO, ID_TIPO_RETENCAO_IRRF, LIBERADO_IMPOSTO_CREDITADO, BASE_CALCULO, ALIQUOTA,"
      " IMPOSTO_CREDITADO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, ORIGEM)"
      " VALUES (:SEQUENCIAL_TRIBUTACAO_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_TIPO_IMPOSTO, :DESTACADO,"
      " :ID_TIPO_RETENCAO_IRRF, :LIBERADO_IMPOSTO_CREDITADO, NVL(:BASE_CALCULO, 0), NVL(:ALIQUOTA, 0),"
      " NVL(:IMPOSTO_CREDITADO, 0), 1, :CODIGO_NATUREZA_OPERACAO, 'M')");
  // The row is found by the key as it was read (the OLD_ value). The SELECT reads a view with
  // joined names, so the three statements name the base table themselves and leave the joined
  // columns out.
  Upd_Outra_Tributacao.ModifySQL.SetText(std::string("UPDATE TALVO_MAT.TRIBUTACAO_ENTRADA SET") + kCamposGravados +
                                         " WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA");
  Upd_Outra_Tributacao.DeleteSQL.SetText(
      "DELETE FROM TALVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA");
  // Posted changes wait in the dataset's cache until they are applied through the update object.
  // Queries run in BeforePost therefore see the tables as they were before the line being posted.
  Q_Outra_Tributacao.SetCachedUpdates(true);
  Q_Outra_Tributacao.SetUpdateObject(&Upd_Outra_Tributacao);
  DS_Outra_Tributacao.SetDataSet(&Q_Outra_Tributacao);
  Q_Outra_Tributacao.AfterOpen = [](db::DataSet& ds) {
    for (const char* c : {"BASE_CALCULO", "IMPOSTO_CREDITADO"}) ds.FieldByName(c).DisplayFormat = "##,###,##0.00";
    ds.FieldByName("ALIQUOTA").DisplayFormat = "##,###,##0.0000";
    for (const char* c : {"BASE_CALCULO", "IMPOSTO_CREDITADO", "ALIQUOTA"}) ds.FieldByName(c).EditMask.clear();
    // Read from the registries: the line itself may go without them.
    for (const char* c : {"NOME_IMPOSTO", "CODIGO_RETENCAO", "DESCRICAO_CODIGO_RETENCAO"}) ds.FieldByName(c).Required = false;
  };
  // Gives a new line its key, its invoice and its defaults before the user types. The key is drawn
  // at this point and not at the post, so a line that is cancelled leaves its sequence number
  // unused.
  Q_Outra_Tributacao.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").SetAsFloat(ProximaSequencia("TALVO_MAT.SQ_TRIBUTACAO_ENTRADA"));
    if (MainTable) ds.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    const std::string natureza = Apara(Edit1->Text());
    // A blank operation code is left null instead of being written as an empty text.
    if (!natureza.empty()) ds.FieldByName("CODIGO_NATUREZA_OPERACAO").SetAsString(natureza);
    ds.FieldByName("DESTACADO").SetAsFloat(1);
    ds.FieldByName("LIBERADO_IMPOSTO_CREDITADO").SetAsFloat(0);
    ds.FieldByName("CODIGO_TIPO_TRIBUTACAO").SetAsFloat(1);
    // Repeats the literal of the INSERT so that the line in memory already counts as typed by
    // hand: AtualizaBotoesOutrosImpostos compares this field with "A" before anything is read
    // back.
    ds.FieldByName("ORIGEM").SetAsString("M");
  };
  // The last gate before a line is accepted. Each refusal shows its message, moves the focus where
  // there is a field to correct, and calls Abort; the steps below a refusal count on Abort not
  // returning. The order matters: the type is checked first because the retention code and the
  // base rule are both looked up by it.
  Q_Outra_Tributacao.BeforePost = [this](db::DataSet& ds) {
    auto* dlg = F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;
    // Focus is moved only when the dialog exists and is on screen, since a post can also happen
    // without it.
    const auto foca = [dlg](ui::Control* c) {
      if (dlg && dlg->Visible() && c->CanFocus()) c->SetFocus();
    };
    db::Connection& c = *DataModule_Library->Database1.Handle();
    const double tipo = Num(ds.FieldByName("CODIGO_TIPO_IMPOSTO"));
    // 1. The type: the country's, usable on purchases, allowed for the category, the freight rule.
    db::Params p = ParamsTiposOutraTributacao();
    // The type is added to the parameters that the nested type query needs, so the whole check is
    // one statement with three binds. An empty type is sent as 0 and is refused unless a type with
    // that code passes the filters. Example: in Brazil type 11 is refused on an ordinary invoice,
    // while on a freight invoice it only has to pass the other filters.
    p.push_back({"TIPO", db::Value(tipo)});
    if (Num(c.QueryValue("SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_FIS.TIPO_IMPOSTO X WHERE X.CODIGO_TIPO_IMPOSTO = :TIPO"
                         " AND X.CODIGO_TIPO_IMPOSTO IN (" + SqlTiposOutraTributacao(false) + ")",
                         p)) == 0) {
      ui::MessageDlg("Tipo imposto inválido !", ui::mtError, ui::mbOK);
      if (dlg) foca(dlg->DBEdit4);
      ui::Abort();
    }
    const db::Value retencao = c.QueryValue("SELECT /*PRG #1754*/ MAX(RETENCAO_FONTE) FROM TALVO_FIS.TIPO_IMPOSTO"
                                            " WHERE CODIGO_TIPO_IMPOSTO = :TIPO", {{"TIPO", db::Value(tipo)}});
    // 2. A tax withheld at source is not printed on the invoice.
    if (Num(retencao) == 1) ds.FieldByName("DESTACADO").SetAsFloat(0);
    // 3-4. The retention code.
    const bool pedeCodigo = dlg && dlg->PanelCodigoRetencao->Visible();
    if (pedeCodigo && Texto(ds.FieldByName("CODIGO_RETENCAO")).empty()) {
      ui::MessageDlg("Atenção! É obrigatório informar o Código de Retenção. Por favor verifique.", ui::mtWarning,
                     ui::mbOK);
      ui::Abort();
    }
    // CODIGO_RETENCAO comes from a join and is not written by the INSERT or the UPDATE; what is
    // saved is the id. It is worked out again at each post, so a code that was changed or emptied
    // cannot keep the id of the former one.
    if (Texto(ds.FieldByName("CODIGO_RETENCAO")).empty()) {
      ds.FieldByName("ID_TIPO_RETENCAO_IRRF").Clear();
    } else {
      // MIN makes the query give one row in every case: the lowest id when several permitted
      // retentions share the code, and null when none is permitted for this tax, which is the
      // refusal tested next.
      const db::Value id = c.QueryValue(
          "SELECT /*PRG #1754*/ MIN(R.ID_TIPO_RETENCAO_IRRF) FROM TALVO_FIS.TIPO_RETENCAO_IRRF R"
          "  JOIN TALVO_FIS.TIPO_IMPOSTO_RET_PERMITIDO P ON P.ID_TIPO_RETENCAO_IRRF = R.ID_TIPO_RETENCAO_IRRF"
          " WHERE P.CODIGO_TIPO_IMPOSTO = :TIPO AND R.CODIGO_RETENCAO = :CODIGO",
          {{"TIPO", db::Value(tipo)}, {"CODIGO", ds.FieldByName("CODIGO_RETENCAO").Value()}});
      if (id.IsNull()) {
        ui::MessageDlg("Atenção! Este tipo de retenção não é permitido para este imposto! "
                       "Verifique o cadastro de Tipo Imposto!",
                       ui::mtWarning, ui::mbOK);
        ui::Abort();
      }
      ds.FieldByName("ID_TIPO_RETENCAO_IRRF").SetValue(id);
    }
    // 5. A base that does not add up over invoices stays within the invoice's total, to the cent.
    const db::Value cumulativa = c.QueryValue("SELECT /*PRG #1754*/ MAX(BASE_CALCULO_CUMULATIVA) FROM TALVO_FIS.TIPO_IMPOSTO"
                                              " WHERE CODIGO_TIPO_IMPOSTO = :TIPO", {{"TIPO", db::Value(tipo)}});
    // A null flag counts as not cumulative, so the limit applies to it as well. Without an invoice
    // there is no total to compare with and the test is skipped.
    if (Num(cumulativa) == 0 && MainTable) {
      // Both sides are brought to two decimals before they are compared, so noise below a cent
      // does not refuse a line. With a total of 1000.00, a base of 1000.004 passes and a base of
      // 1000.01 is refused; equal values pass.
      const double total = ArredondaDecimais(2, Num(MainTable->FieldByName("VALOR_TOTAL")));
      const double base = ArredondaDecimais(2, Num(ds.FieldByName("BASE_CALCULO")));
      if (total < base) {
        ui::MessageDlg("ATENÇÃO: a base de cálculo informada (" + db::FormatFloat("#.00########", base) +
                           ") está maior que o total da nota (" + db::FormatFloat("#.00########", total) + ")",
                       ui::mtWarning, ui::mbOK);
        if (dlg) foca(dlg->DBEdit1);
        ui::Abort();
      }
    }
  };
  Q_Outra_Tributacao.AfterPost = [this](db::DataSet&) {
    if (!MainTable) return;
    // The entry date stays open until the cost of the invoices starts being kept.
    const db::Value desde = LeConfiguracao("Data_Sistema_Custo_NE");
    const db::Field& entrada = MainTable->FieldByName("DATA_ENTRADA");
    DBDateEdit_Entrada->SetEnabled(desde.IsNull() || entrada.IsNull() || !(desde.AsFloat() > entrada.AsFloat()));
  };
  // The rules for the buttons depend on the current line, so they are worked out again at each
  // move.
  Q_Outra_Tributacao.AfterScroll = [this](db::DataSet&) { AtualizaBotoesOutrosImpostos(); };

  // The group: the lines, and the buttons on the right.
  QWidget* grupo = GrOutrosImpostos;
  using T = TF_Nota_Entrada_Detalhe_Novo;
  // The buttons are created before the double click and the menu are set up, because both refer to
  // them.
  Panel12 = compras::ColunaBotoes(
      this, "Panel12", grupo, 136, 6,
      {{&b_add_tributacao, "b_add_tributacao", "Adiciona registro ", nullptr, ui::Handler(this, &T::b_add_tributacaoClick)},
       {&b_modifica_tributacao, "b_modifica_tributacao", "Modifica registro ", nullptr,
        ui::Handler(this, &T::b_modifica_tributacaoClick)},
       {&b_del_tributacao, "b_del_tributacao", "Exclui registro ", nullptr, ui::Handler(this, &T::b_del_tributacaoClick)}});
  grd_OutrosImpostos = new ui::DBGrid(this, "view_OutrosImpostos", grupo);
  grd_OutrosImpostos->SetAlign(ui::Align::Client);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"NOME_IMPOSTO", "Imposto", 300},
                 {"BASE_CALCULO", "Base Cálculo", 110},
                 {"ALIQUOTA", "Alíquota", 80},
                 {"IMPOSTO_CREDITADO", "Valor", 110}};
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("view_OutrosImpostos") + k.campo, grd_OutrosImpostos, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
    // The grid only shows. Changes go through the dialog, where the retention panel decides
    // whether a code is compulsory.
    c->SetReadOnly(true);
  }
  grd_OutrosImpostos->SetDataSource(&DS_Outra_Tributacao);
  grd_OutrosImpostos->OnDblClick = [this](ui::Component*) {
    // The double click goes through the button, so a line that may not be modified does not open
    // by this way either.
    if (b_modifica_tributacao->Enabled()) b_modifica_tributacao->Click();
  };
  compras::MenuDaGrade(this, "PopupMenu7", grd_OutrosImpostos,
                       {{&Adiciona5, "Adiciona5", "Adiciona", "Ins", b_add_tributacao},
                        {&Modifica5, "Modifica5", "Modifica", "Enter", b_modifica_tributacao},
                        {&Exclui5, "Exclui5", "Exclui", "Ctrl+Del", b_del_tributacao}});

  auto* dlg = ui::Form::Create<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo>(nullptr);
  F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo = dlg;
  dlg->Liga(&DS_Outra_Tributacao);
  // The item taxes are made again with the line, and the titles of the withheld taxes follow the
  // lines, in the save's own transaction.
  dlg->OnCommit = [this](bool) {
    if (!MainTable) return;
    db::Connection& c = *DataModule_Library->Database1.Handle();
    db::Params p{{"sequencial_nota", MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}};
    c.Execute("BEGIN TALVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:sequencial_nota); END;", p);
    p.push_back({"empresa", MainTable->FieldByName("CODIGO_EMPRESA").Value()});
    c.Execute("BEGIN TALVO_FIN.PKG_TITULO_PAGAR.ATUALIZAIMPOSTOTITULODATAPGTO(:sequencial_nota, NULL, :empresa); END;", p);
  };
}

// Opens the lines of the current invoice and keeps the country of its company in
// CodigoPaisOutraTributacao, which the type filters read later; it must therefore run before a
// line is posted or looked up. With no invoice the key is bound as null, which no row equals, so
// the list opens empty.
void TF_Nota_Entrada_Detalhe_Novo::AbreOutrosImpostos() {
  Q_Outra_Tributacao.Close();
  const db::Value empresa = MainTable ? MainTable->FieldByName("CODIGO_EMPRESA").Value() : db::Value();
  const db::Value pais = DataModule_Library->Database1.Handle()->QueryValue(
      "SELECT /*PRG #1754*/ MAX(P.CODIGO_PAIS) FROM TALVO_FIS.PAIS P"
      "  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_PAIS = P.CODIGO_PAIS WHERE E.CODIGO_EMPRESA = :E",
      {{"E", empresa}});
  Q_Outra_Tributacao.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
      .SetValue(MainTable ? MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value() : db::Value());
  // A company without a country gives 0, which follows the rules for countries other than 55.
  CodigoPaisOutraTributacao = Num(pais);
  Q_Outra_Tributacao.ParamByName("CODIGO_PAIS").SetValue(db::Value(CodigoPaisOutraTributacao));
  Q_Outra_Tributacao.ParamByName("FRETE").SetValue(db::Value(MainTable ? Num(MainTable->FieldByName("EH_FRETE")) : 0));
  Q_Outra_Tributacao.Open();
  AtualizaBotoesOutrosImpostos();
}

// Gives the codes to leave out as text ready for a NOT IN list, or an empty text for no exclusion.
// Example outside Brazil on a freight invoice: the lookup leaves out 1 and 2, while the save
// leaves out nothing. In Brazil the argument makes no difference.
std::string TF_Nota_Entrada_Detalhe_Novo::TiposExcluidosOutraTributacao(bool pesquisa) const {
  const bool frete = MainTable && Num(MainTable->FieldByName("EH_FRETE")) != 0;
  // Brazil's list is the save's, for the lookup too; elsewhere the lookup offers fewer than the save takes.
  if (CodigoPaisOutraTributacao == 55) return frete ? "1, 2, 3, 4, 8" : "1, 2, 3, 4, 8, 11";
  if (pesquisa) return frete ? "1, 2" : "1, 2, 3, 4, 8, 11";
  return std::string();
}

// Builds the query of the types that may be chosen. BeforePost nests it in an IN (...), so it must
// keep returning a single column. It carries the binds PAIS_TIPO and CATEGORIA_TIPO, which
// ParamsTiposOutraTributacao supplies under the same names; a change to one needs the other. A
// null PERMITIR_TODAS_CATEGORIAS means open to all categories. When the invoice has no category,
// only such open types pass.
std::string TF_Nota_Entrada_Detalhe_Novo::SqlTiposOutraTributacao(bool pesquisa) const {
  const std::string excluidos = TiposExcluidosOutraTributacao(pesquisa);
  std::string sql =
      "SELECT I.CODIGO_TIPO_IMPOSTO FROM TALVO_FIS.TIPO_IMPOSTO I"
      " WHERE I.ENTRADA = 1"
      "   AND EXISTS (SELECT 1 FROM TALVO_FIS.PAIS_TIPO_IMPOSTO PT JOIN TALVO_FIS.PAIS P ON P.ID_PAIS = PT.ID_PAIS"
      "                WHERE PT.CODIGO_TIPO_IMPOSTO = I.CODIGO_TIPO_IMPOSTO AND P.CODIGO_PAIS = :PAIS_TIPO)"
      "   AND (NVL(I.PERMITIR_TODAS_CATEGORIAS, 1) = 1"
      "     OR EXISTS (SELECT 1 FROM TALVO_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C"
      "                 WHERE C.CODIGO_TIPO_IMPOSTO = I.CODIGO_TIPO_IMPOSTO"
      "                   AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA_TIPO))";
  // The condition is added only when there are codes, because an empty NOT IN () is not valid SQL.
  // The codes are constants of this program, so they are joined as text and not bound.
  if (!excluidos.empty()) sql += " AND I.CODIGO_TIPO_IMPOSTO NOT IN (" + excluidos + ")";
  return sql;
}

db::Params TF_Nota_Entrada_Detalhe_Novo::ParamsTiposOutraTributacao() const {
  return {{"PAIS_TIPO", db::Value(CodigoPaisOutraTributacao)},
          {"CATEGORIA_TIPO", MainTable ? MainTable->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value() : db::Value()}};
}

// Tests the category rule alone, without country, purchase flag or excluded codes. The condition
// is the same as in SqlTiposOutraTributacao and has to change together with it.
bool TF_Nota_Entrada_Detalhe_Novo::TipoImpostoPermitidoCategoria(double tipo) const {
  return Num(DataModule_Library->Database1.Handle()->QueryValue(
             "SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_FIS.TIPO_IMPOSTO I WHERE I.CODIGO_TIPO_IMPOSTO = :TIPO"
             "   AND (NVL(I.PERMITIR_TODAS_CATEGORIAS, 1) = 1"
             "     OR EXISTS (SELECT 1 FROM TALVO_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C"
             "                 WHERE C.CODIGO_TIPO_IMPOSTO = I.CODIGO_TIPO_IMPOSTO"
             "                   AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA))",
             {{"TIPO", db::Value(tipo)},
              {"CATEGORIA", MainTable ? MainTable->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value() : db::Value()}})) > 0;
}

// Sets what may be done with the current line. Lines of origin "A" can be neither modified nor
// deleted. An invoice in situation "C" or "F" blocks deletion only, so a line typed by hand can
// still be opened there. With no lines both actions are off. The menu items copy the buttons so
// the two ways agree.
void TF_Nota_Entrada_Detalhe_Novo::AtualizaBotoesOutrosImpostos() {
  // With the query closed there is no current line to read, and the buttons stay as they are.
  if (!Q_Outra_Tributacao.Active()) return;
  const std::string situacao = MainTable ? Texto(MainTable->FieldByName("SITUACAO")) : std::string();
  const bool vazia = Q_Outra_Tributacao.IsEmpty();
  const bool automatica = !vazia && Texto(Q_Outra_Tributacao.FieldByName("ORIGEM")) == "A";
  b_modifica_tributacao->SetEnabled(!vazia && !automatica);
  b_del_tributacao->SetEnabled(!vazia && !automatica && situacao != "C" && situacao != "F");
  Modifica5->Enabled = b_modifica_tributacao->Enabled();
  Exclui5->Enabled = b_del_tributacao->Enabled();
}

// Switches the whole group first and then lets the line's own rules have the last word. In the
// other order, the general enabling would also open the buttons for a line of origin "A".
void TF_Nota_Entrada_Detalhe_Novo::AtivaOutrosImpostos(bool status) {
  HabilitaControles(grd_OutrosImpostos, status);
  HabilitaControles(Panel12, status);
  b_del_tributacao->SetEnabled(status);
  if (status) AtualizaBotoesOutrosImpostos();
}

void TF_Nota_Entrada_Detalhe_Novo::b_add_tributacaoClick(ui::Component*) {
  if (!MainTable || !b_add_tributacao->Enabled()) return;
  db::DataSet& n = *MainTable;
  // The invoice is put in edit state before Grava unless it is already being edited or inserted,
  // and is put back in edit afterwards. The new line takes its invoice number from this record.
  if (n.State() != db::DataSetState::Edit && n.State() != db::DataSetState::Insert) n.Edit();
  Grava();
  n.Edit();
  F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo->NovoRegistro(Q_Outra_Tributacao);
  // The dialog's commit generates the item taxes again, so their grid is read again. With changes
  // still pending it is left alone, because reopening it would lose them.
  if (!Q_Grid_Tributacao.UpdatesPending()) AbreTributacao();
  AtualizaBotoesOutrosImpostos();
}

void TF_Nota_Entrada_Detalhe_Novo::b_modifica_tributacaoClick(ui::Component*) {
  // The state of the button carries the rules of AtualizaBotoesOutrosImpostos, so testing it here
  // holds them for a direct call too.
  if (!b_modifica_tributacao->Enabled() || Q_Outra_Tributacao.IsEmpty()) return;
  ImportacaoAutomatica = false;
  F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo->AlteraRegistro(Q_Outra_Tributacao);
  if (!Q_Grid_Tributacao.UpdatesPending()) AbreTributacao();
  AtualizaBotoesOutrosImpostos();
}

void TF_Nota_Entrada_Detalhe_Novo::b_del_tributacaoClick(ui::Component*) {
  if (!b_del_tributacao->Enabled() || Q_Outra_Tributacao.IsEmpty()) return;
  F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo->ExcluiRegistro(Q_Outra_Tributacao);
  AtualizaBotoesOutrosImpostos();
}

// Returns true when every withheld tax of the invoice that generates a payable title has its title
// settings for the invoice's company; settings made for another company do not count. Otherwise it
// lists the taxes in a warning and returns false. It reads the tables, so lines not yet applied
// are not considered. DISTINCT names a tax once even when several lines carry it.
bool TF_Nota_Entrada_Detalhe_Novo::Valida_GeracaoTitPagar_ImpostosRetidos(double sequencialNotaEntrada) {
  auto st = DataModule_Library->Database1.Handle()->Prepare(
      "SELECT /*PRG #1754*/ DISTINCT I.CODIGO_TIPO_IMPOSTO, I.DESCRICAO"
      "  FROM TALVO_MAT.TRIBUTACAO_ENTRADA T"
      "  JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA"
      "  JOIN TALVO_FIS.TIPO_IMPOSTO I ON I.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO"
      " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :N AND I.RETENCAO_FONTE = 1 AND I.GERA_TITULO_PAGAR = 1"
      "   AND NOT EXISTS (SELECT 1 FROM TALVO_FIS.TIPO_IMPOSTO_TITULO X"
      "                    WHERE X.CODIGO_TIPO_IMPOSTO = I.CODIGO_TIPO_IMPOSTO AND X.CODIGO_EMPRESA = N.CODIGO_EMPRESA)"
      " ORDER BY I.CODIGO_TIPO_IMPOSTO");
  st.BindAll({{"N", db::Value(sequencialNotaEntrada)}});
  std::string tipos;
  while (st.Step())
    tipos += "\n" + std::to_string(static_cast<long long>(st.Column(0).AsFloat())) + "-" +
             (st.Column(1).IsNull() ? std::string() : st.Column(1).AsString());
  if (tipos.empty()) return true;
  GetApplication()->MessageBox(
      "Configure os parâmetros para Geração do Título a Pagar Em Detalhes do Cadastro Tipo Imposto!\nTipo Imposto: " +
          tipos,
      "Atenção", ui::MB_ICONWARNING | ui::MB_OK);
  return false;
}

// Adds up the withheld taxes that count in the invoice's financial value: those that generate no
// title, and those that generate one and are marked to be considered. Example: 100 without a
// title, 50 with a title and marked, 30 with a title and not marked give 150. A null
// GERA_TITULO_PAGAR counts as no title, so that tax is included. With no lines the result is 0.
double TF_Nota_Entrada_Detalhe_Novo::ValorImpostosRetidos(double sequencialNotaEntrada) const {
  return Num(DataModule_Library->Database1.Handle()->QueryValue(
      "SELECT /*PRG #1754*/ NVL(SUM(T.IMPOSTO_CREDITADO), 0) FROM TALVO_MAT.TRIBUTACAO_ENTRADA T"
      "  JOIN TALVO_FIS.TIPO_IMPOSTO I ON I.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO"
      " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :N AND I.RETENCAO_FONTE = 1"
      "   AND ((NVL(I.GERA_TITULO_PAGAR, 0) = 1 AND NVL(I.CONSIDERA_VALOR_FINANCEIRO, 0) = 1)"
      "     OR NVL(I.GERA_TITULO_PAGAR, 0) = 0)",
      {{"N", db::Value(sequencialNotaEntrada)}}));
}
