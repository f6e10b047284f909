// The header form's group "ICMS/IPI" of the tab "Imp&ostos": the invoice's tax lines by nature of
// operation and kind of taxation. The lines generated from the items (ORIGEM 'A') are made again by
// "Processar" and cannot be deleted by hand; lines typed by hand ('M', exempt or other amounts)
// stay until they are deleted. The nature typed is checked against the parties' states.
#include <algorithm>

#include <QString>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"

namespace {

// A null counts as 0 in both overloads, so an EH_FRETE left empty reads as no freight document,
// and a line without a kind of taxation falls outside the range 1 to 4 tested in BeforePost.
double Num(const db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); }
double Num(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
std::string Texto(const db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }

// A whole value is written without decimals or exponent, so 1102.0 gives "1102", the form in which
// the queries below bind a nature. A value with a fraction keeps up to 15 significant digits, so
// 5.102 gives "5.102".
std::string CodigoNatureza(double v) {
  if (v == static_cast<double>(static_cast<long long>(v))) return std::to_string(static_cast<long long>(v));
  return QString::number(v, 'g', 15).toStdString();
}

// The nature as the table keys it: a whole number without leading zeros ("01102" is 1102); a text
// that is no number is kept as typed (it names no nature).
std::string CodigoNatureza(const std::string& texto) {
  // The text is trimmed before it is parsed and also when it is returned unparsed: " 01102 "
  // becomes "1102" and " abc " becomes "abc". BeforePost takes an empty result as no nature and
  // stores null.
  double v = 0;
  if (!db::TryStrToFloat(Apara(texto), v)) return Apara(texto);
  return CodigoNatureza(v);
}

// The invoice's ICMS, IPI, PIS, COFINS and ISS lines (no ISS on a freight document), kinds 1 to 5;
// "IVA" names the ICMS of a company in country 5860.
const char* const kSqlTributacao =
    "SELECT /*PRG #1754*/ T.*,"
    "       CASE T.CODIGO_TIPO_IMPOSTO"
    "         WHEN 1 THEN CASE WHEN (SELECT MAX(C.CODIGO_PAIS_EMPRESA) FROM TALVO.CONFIG_TALVO C) = 5860"
    "                          THEN 'IVA' ELSE 'ICMS' END"
    "         WHEN 2 THEN 'IPI' WHEN 3 THEN 'PIS' WHEN 4 THEN 'COFINS' WHEN 11 THEN 'ISS' END TIPO_IMPOSTO"
    "  FROM TALVO_MAT.V_TRIBUTACAO_ENTRADA T"
    " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
    "   AND ((:FRETE = 0 AND T.CODIGO_TIPO_IMPOSTO IN (1, 2, 3, 4, 11))"
    "     OR (:FRETE = 1 AND T.CODIGO_TIPO_IMPOSTO IN (1, 2, 3, 4)))"
    "   AND T.CODIGO_TIPO_TRIBUTACAO IN (1, 2, 3, 4, 5)"
    " ORDER BY TIPO_IMPOSTO, T.SEQUENCIAL_TRIBUTACAO_ENTRADA";

}  // namespace

// Sets up the query and its write statements, then the controls, then the grid's menu, and last
// the dialog for a single line. The menu's items hold pointers to the buttons, so the buttons must
// be created before it. The query is not opened here; AbreTributacao does that with the invoice's
// key.
void TF_Nota_Entrada_Detalhe_Novo::CriaTributacao() {
  Q_Grid_Tributacao.SetDatabase(&DataModule_Library->Database1);
  Q_Grid_Tributacao.Name = "Q_Grid_Tributacao";
  Q_Grid_Tributacao.SQL().SetText(kSqlTributacao);
  // The grid reads V_TRIBUTACAO_ENTRADA but changes are written to TRIBUTACAO_ENTRADA, so a column
  // added to the lines must be added to these statements too. Only the insert writes ORIGEM: a
  // line changed later keeps the origin it was created with. TIPO_IMPOSTO, TRIBUTACAO and
  // DESCRICAO_NATUREZA_OPERACAO are in none of the statements and serve the grid alone.
  Upd_Grid_Tributacao.InsertSQL.SetText(
      "INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
      " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA,"
      " IMPOSTO_CREDITADO, REDUCAO_BASE_ICMS, IMPOSTO_CALCULADO, ALIQUOTA_ICMS_CORRESP, ID_TRIBUTACAO_BASE,"
      " OBSERVACOES, ORIGEM)"
      " VALUES (:SEQUENCIAL_TRIBUTACAO_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_TIPO_IMPOSTO,"
      " :CODIGO_TIPO_TRIBUTACAO, :CODIGO_NATUREZA_OPERACAO, :BASE_CALCULO, :ALIQUOTA, :IMPOSTO_CREDITADO,"
      " :REDUCAO_BASE_ICMS, :IMPOSTO_CALCULADO, :ALIQUOTA_ICMS_CORRESP, :ID_TRIBUTACAO_BASE, :OBSERVACOES, :ORIGEM)");
  // The row is found by the OLD_ value of its key, the one it had when it was read, as in the
  // delete below.
  Upd_Grid_Tributacao.ModifySQL.SetText(
      "UPDATE TALVO_MAT.TRIBUTACAO_ENTRADA SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA,"
      " CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO = :CODIGO_TIPO_TRIBUTACAO,"
      " CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO, BASE_CALCULO = :BASE_CALCULO, ALIQUOTA = :ALIQUOTA,"
      " IMPOSTO_CREDITADO = :IMPOSTO_CREDITADO, REDUCAO_BASE_ICMS = :REDUCAO_BASE_ICMS,"
      " IMPOSTO_CALCULADO = :IMPOSTO_CALCULADO, ALIQUOTA_ICMS_CORRESP = :ALIQUOTA_ICMS_CORRESP,"
      " ID_TRIBUTACAO_BASE = :ID_TRIBUTACAO_BASE, OBSERVACOES = :OBSERVACOES"
      " WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA");
  Upd_Grid_Tributacao.DeleteSQL.SetText(
      "DELETE FROM TALVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA");
  // With cached updates a posted row stays in memory until the updates are applied, and the update
  // object supplies the statements that write it. Both are set before the first Open.
  Q_Grid_Tributacao.SetCachedUpdates(true);
  Q_Grid_Tributacao.SetUpdateObject(&Upd_Grid_Tributacao);
  ds_grid_tributacao.SetDataSet(&Q_Grid_Tributacao);
  // The formats are set after each Open because they belong to the opened query's fields: amounts
  // show two decimals, rates four.
  Q_Grid_Tributacao.AfterOpen = [](db::DataSet& ds) {
    for (const char* c : {"BASE_CALCULO", "IMPOSTO_CREDITADO"}) ds.FieldByName(c).DisplayFormat = "#,###,###,##0.00";
    for (const char* c : {"ALIQUOTA", "ALIQUOTA_ICMS_CORRESP"}) ds.FieldByName(c).DisplayFormat = "#,###,###,##0.0000";
  };
  // Gives a new line its key from the sequence, ties it to the header's current invoice and sets
  // its amounts to 0 rather than null. The 'M' set here is what later lets
  // ds_grid_tributacaoDataChange enable the delete button for this line.
  Q_Grid_Tributacao.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").SetAsFloat(ProximaSequencia("TALVO_MAT.SQ_TRIBUTACAO_ENTRADA"));
    if (MainTable) ds.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    for (const char* c : {"IMPOSTO_CREDITADO", "ALIQUOTA", "BASE_CALCULO", "REDUCAO_BASE_ICMS", "IMPOSTO_CALCULADO"})
      ds.FieldByName(c).SetAsFloat(0);
    ds.FieldByName("ORIGEM").SetAsString("M");
  };
  // The nature is taken from the header's Edit1 and not from the line itself, so whatever Edit1
  // holds at the moment of the post becomes the line's nature, and Label32's text its description.
  // This applies to a changed line as well as to a new one.
  Q_Grid_Tributacao.BeforePost = [this](db::DataSet& ds) {
    const std::string natureza = CodigoNatureza(Edit1->Text());
    ds.FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(natureza.empty() ? db::Value() : db::Value(natureza));
    ds.FieldByName("DESCRICAO_NATUREZA_OPERACAO").SetAsString(Label32->Caption());
    static const char* const kTipos[] = {"Tributado", "Isentas", "Outras", "Diferença"};
    // The label follows the code by position, so 2 gives "Isentas". The query also admits kind 5,
    // and a null reads as 0; both are outside the array and leave TRIBUTACAO as it was.
    const int tipo = static_cast<int>(Num(ds.FieldByName("CODIGO_TIPO_TRIBUTACAO")));
    if (tipo >= 1 && tipo <= 4) ds.FieldByName("TRIBUTACAO").SetAsString(kTipos[tipo - 1]);
    // The standard remark is looked up for a new line without one. A line being edited is left
    // alone, so a remark that the user emptied does not come back.
    if (ds.FieldByName("OBSERVACOES").IsNull() && ds.State() == db::DataSetState::Insert) {
      double cfop = 0;
      db::TryStrToFloat(Apara(Edit1->Text()), cfop);
      const std::string obs = Observacao_Imposto(cfop, Num(ds.FieldByName("CODIGO_TIPO_IMPOSTO")), tipo,
                                                 MainTable ? Num(MainTable->FieldByName("CODIGO_EMPRESA")) : 0);
      if (!obs.empty()) ds.FieldByName("OBSERVACOES").SetAsString(obs);
    }
  };
  // Moving to another row or changing one passes through here, which keeps the delete button in
  // step with the current line's ORIGEM.
  ds_grid_tributacao.OnDataChange = [this](db::DataSource&, db::Field*) { ds_grid_tributacaoDataChange(); };

  QWidget* grupo = GrIcmsIpi;
  pnlTributacao = new ui::Panel(this, "pnlTributacao", grupo);
  pnlTributacao->SetAlign(ui::Align::Top);
  pnlTributacao->SetHeight(52);
  lblNatureza = new ui::Label(this, "lblNatureza", pnlTributacao);
  lblNatureza->SetCaption("Natureza Operação");
  lblNatureza->SetBounds(8, 4, 120, 14);
  Edit1 = new ui::ComboBox(this, "Edit1", pnlTributacao);
  Edit1->SetStyle(ui::ComboStyle::DropDown);
  Edit1->SetBounds(8, 20, 100, 22);
  Edit1->SetItems({"0"});
  Edit1->SetText("");
  SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", pnlTributacao);
  SpeedButton1->SetCaption("...");
  SpeedButton1->SetHint("Pesquisa as naturezas de operação de entrada");
  SpeedButton1->SetBounds(110, 20, 22, 22);
  Label32 = new ui::Label(this, "Label32", pnlTributacao);
  Label32->SetFontBold(true);
  Label32->SetBounds(138, 24, 330, 16);
  // Each entry holds the address of one of the form's button pointers, so the loop below both
  // creates the button and fills that field. The same text serves as caption and hint.
  const struct {
    ui::Button** b;
    const char* nome;
    const char* texto;
    int x;
    void (TF_Nota_Entrada_Detalhe_Novo::*h)(ui::Component*);
  } botoes[] = {
      {&b_gera_tributacao, "b_gera_tributacao", "Processar", 476, &TF_Nota_Entrada_Detalhe_Novo::b_gera_tributacaoClick},
      {&b_adiciona_tributacao, "b_adiciona_tributacao", "Adiciona registro", 580,
       &TF_Nota_Entrada_Detalhe_Novo::b_adiciona_tributacaoClick},
      {&b_exclui_tributacao, "b_exclui_tributacao", "Exclui registro", 704,
       &TF_Nota_Entrada_Detalhe_Novo::b_exclui_tributacaoClick}};
  for (const auto& b : botoes) {
    *b.b = new ui::Button(this, b.nome, pnlTributacao);
    (*b.b)->SetCaption(b.texto);
    (*b.b)->SetHint(b.texto);
    (*b.b)->SetBounds(b.x, 18, 118, 26);
    (*b.b)->OnClick = ui::Handler(this, b.h);
  }
  // "Processar" starts disabled and is enabled once a nature other than "0" is in Edit1 and the
  // tab may be edited; Edit1Exit, AtualizaTributacao and AtivaTributacao repeat that test.
  b_gera_tributacao->SetEnabled(false);
  view_Tributacao = new ui::DBGrid(this, "view_Tributacao", grupo);
  view_Tributacao->SetAlign(ui::Align::Client);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"TIPO_IMPOSTO", "Tipo Imposto", 80},     {"CODIGO_NATUREZA_OPERACAO", "Natureza", 70},
                 {"DESCRICAO_NATUREZA_OPERACAO", "Descrição", 220}, {"TRIBUTACAO", "Tipo", 110},
                 {"BASE_CALCULO", "Base Cálculo", 100},    {"ALIQUOTA", "Alíquota", 70},
                 {"IMPOSTO_CREDITADO", "Valor Imposto", 100}, {"OBSERVACOES", "Observações", 260}};
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("view_Tributacao") + k.campo, view_Tributacao, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
    // The grid only shows the lines. New ones are entered through the dialog, which is called by
    // b_adiciona_tributacaoClick.
    c->SetReadOnly(true);
  }
  view_Tributacao->SetDataSource(&ds_grid_tributacao);
  view_Tributacao->OnCellClick = [this](ui::GridView*, ui::GridColumn*) { view_TributacaoCellClick(view_Tributacao); };
  // The grid's menu: "Adiciona" (Ins) and "Exclui" (Ctrl+Del) click the buttons.
  auto* menu = new ui::PopupMenu(this, "PopupMenu5");
  // The button's pointer is captured by value because the handler outlives this call. Both click
  // handlers test Enabled themselves, so a shortcut cannot add or delete a line while its button
  // is disabled.
  const auto opcao = [&](const char* nome, const char* texto, const char* atalho, ui::Button* botao) {
    auto* m = new ui::MenuItem(this, nome);
    m->SetCaption(texto);
    m->SetShortCut(atalho);
    m->OnClick = [botao](ui::Component*) { botao->Click(); };
    menu->Add(m);
  };
  opcao("MenuItem1", "Adiciona", "Ins", b_adiciona_tributacao);
  opcao("MenuItem3", "Exclui", "Ctrl+Del", b_exclui_tributacao);
  view_Tributacao->SetPopupMenu(menu);
  Edit1->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::Edit1Exit);
  Edit1->OnKeyDown = [this](ui::Component* s, int& key, int shift) { Edit1KeyDown(s, key, shift); };
  SpeedButton1->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton1Click);

  // The dialog works on this form's data source, so it must be created and linked before the add
  // and delete buttons are used: their handlers call it without testing the pointer.
  F_Nota_Entrada_Detalhe_Tributacao_Novo = ui::Form::Create<TF_Nota_Entrada_Detalhe_Tributacao_Novo>(nullptr);
  F_Nota_Entrada_Detalhe_Tributacao_Novo->Liga(&ds_grid_tributacao);
}

// Reads the lines again for the header's current invoice. Without a header table the key is null,
// which equals nothing in SQL, so the grid comes up empty.
void TF_Nota_Entrada_Detalhe_Novo::AbreTributacao() {
  Q_Grid_Tributacao.Close();
  Q_Grid_Tributacao.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
      .SetValue(MainTable ? MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value() : db::Value());
  // FRETE chooses between the two branches of the query's filter: 0 admits the ISS lines (kind
  // 11), 1 leaves them out. A null EH_FRETE counts as 0; a value other than 0 or 1 would match no
  // line.
  Q_Grid_Tributacao.ParamByName("FRETE").SetValue(db::Value(MainTable ? Num(MainTable->FieldByName("EH_FRETE")) : 0));
  Q_Grid_Tributacao.Open();
}

// Finds the standard remark for a nature, tax and kind of taxation. Rows for the given company and
// rows without a company compete on equal terms, and the lowest ID_OBSERVACAO_IMPOSTO wins: with
// ID 7 for the company and ID 3 for none, the remark of 3 is returned. The outer MIN makes the
// query return one row even when nothing matches; its null then becomes an empty string.
std::string TF_Nota_Entrada_Detalhe_Novo::Observacao_Imposto(double cfop, double tipoImposto, double tipoTributacao,
                                                             double empresa) {
  const db::Value v = DataModule_Library->Database1.Handle()->QueryValue(
      "SELECT /*PRG #1754*/ MIN(O.OBSERVACAO) FROM TALVO_MAT.OBSERVACAO_IMPOSTO O"
      " WHERE O.SEQUENCIAL_NATUREZA_OPERACAO = :CFOP AND O.CODIGO_TIPO_IMPOSTO = :IMPOSTO"
      "   AND O.CODIGO_TIPO_TRIBUTACAO = :TRIBUTACAO AND (O.CODIGO_EMPRESA IS NULL OR O.CODIGO_EMPRESA = :EMPRESA)"
      "   AND O.ID_OBSERVACAO_IMPOSTO = (SELECT MIN(X.ID_OBSERVACAO_IMPOSTO) FROM TALVO_MAT.OBSERVACAO_IMPOSTO X"
      "        WHERE X.SEQUENCIAL_NATUREZA_OPERACAO = O.SEQUENCIAL_NATUREZA_OPERACAO"
      "          AND X.CODIGO_TIPO_IMPOSTO = O.CODIGO_TIPO_IMPOSTO AND X.CODIGO_TIPO_TRIBUTACAO = O.CODIGO_TIPO_TRIBUTACAO"
      "          AND (X.CODIGO_EMPRESA IS NULL OR X.CODIGO_EMPRESA = :EMPRESA))",
      {{"CFOP", db::Value(CodigoNatureza(cfop))},
       {"IMPOSTO", db::Value(tipoImposto)},
       {"TRIBUTACAO", db::Value(tipoTributacao)},
       {"EMPRESA", db::Value(empresa)}});
  return v.IsNull() ? std::string() : v.AsString();
}

// Checks the nature in Edit1, shows its name and reads the grid again. It is called directly as
// well as on leaving the field, by the search and by AtualizaTributacao, so it must not depend on
// Edit1 having had the focus.
void TF_Nota_Entrada_Detalhe_Novo::Edit1Exit(ui::Component*) {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  const std::string texto = Apara(Edit1->Text());
  b_gera_tributacao->SetEnabled(vTributacaoEditavel && !texto.empty() && texto != "0");
  if (!texto.empty()) {
    auto st = DataModule_Library->Database1.Handle()->Prepare(
        "SELECT /*PRG #1754*/ N.TIPO_NATUREZA, N.NOME FROM TALVO_MAT.NATUREZA_OPERACAO N"
        " WHERE N.CODIGO_NATUREZA_OPERACAO = :CODIGO");
    st.BindAll({{"CODIGO", db::Value(CodigoNatureza(texto))}});
    // On a hidden form or a disabled field the focus cannot be set. The method then does not
    // abort: it leaves encontrouDivergencia set, goes on and still reloads the grid. With the
    // focus available, Abort leaves at once, before the grid is reloaded.
    const bool podeFocar = Visible() && Edit1->CanFocus();
    if (!st.Step()) {
      ui::MessageDlg("CFOP inexistente !", ui::mtError, ui::mbOK);
      encontrouDivergencia = true;
      if (podeFocar) {
        Edit1->SetFocus();
        ui::Abort();
      }
    } else {
      const std::string tipo = st.Column(0).IsNull() ? std::string() : st.Column(0).AsString();
      const std::string nome = st.Column(1).IsNull() ? std::string() : st.Column(1).AsString();
      // Freight documents, and companies in country 5860, are exempt from the check of the states;
      // for them it is enough that the nature exists.
      if (Num(n.FieldByName("EH_FRETE")) == 0 && Num(LeConfiguracao("CODIGO_PAIS_EMPRESA")) != 5860) {
        const std::string ufEmpresa = Texto(n.FieldByName("UF_EMPRESA")), ufParte = Texto(n.FieldByName("UF_CLIENTE_FORNECEDOR"));
        // Each rule pairs a condition on the two states with the TIPO_NATUREZA it demands. With
        // the company in SP and the other party in RJ only the third condition holds, so "FE" is
        // required and a nature of type "DE" gets the third message. A party in "EX" requires
        // "EI". Two empty states are equal and so require "DE".
        const struct {
          bool condicao;
          const char* exigido;
          const char* mensagem;
        } regras[] = {
            {ufEmpresa == ufParte, "DE", "Não pode utilizar esta CFOP, pois não é de Dentro do Estado!"},
            {ufParte == "EX", "EI", "Não pode utilizar esta CFOP, pois não é Exportação/Importação !"},
            {ufEmpresa != ufParte && ufParte != "EX", "FE", "Não pode utilizar esta CFOP, pois não é Fora do Estado!"}};
        for (int i = 0; i < 3; ++i) {
          if (!regras[i].condicao || tipo == regras[i].exigido) continue;
          ui::MessageDlg(regras[i].mensagem, ui::mtError, ui::mbOK);
          encontrouDivergencia = true;
          if (podeFocar) {
            if (i == 2) PageControl1->SetActivePage(TabSheetImpostos);
            Edit1->SetFocus();
            ui::Abort();
          }
        }
      }
      // Reached when the nature fits the states, and also after a mismatch that could not take the
      // focus. BeforePost copies this caption into the line's description.
      Label32->SetCaption(nome);
    }
  }
  // Runs for an empty field too, so the lines are shown even when no nature has been chosen.
  AbreTributacao();
}

void TF_Nota_Entrada_Detalhe_Novo::Edit1KeyDown(ui::Component*, int& key, int) {
  if (key == Qt::Key_F3 && SpeedButton1->Enabled()) SpeedButton1->Click();
}

// Offers the incoming natures (OPERACAO 'E'). For a document that is not freight the list is
// narrowed to the type that Edit1Exit demands for the same two states, so that a nature picked
// here passes the check.
void TF_Nota_Entrada_Detalhe_Novo::SpeedButton1Click(ui::Component*) {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  Foca(Edit1);
  std::string filtro;
  if (Num(n.FieldByName("EH_FRETE")) == 0) {
    const std::string ufEmpresa = Texto(n.FieldByName("UF_EMPRESA")), ufParte = Texto(n.FieldByName("UF_CLIENTE_FORNECEDOR"));
    // SP with SP gives "DE", SP with EX gives "EI" and SP with RJ gives "FE".
    filtro = ufEmpresa == ufParte ? "DE" : ufParte == "EX" ? "EI" : "FE";
  }
  // The condition on :TIPO is added under the same test as its parameter below; the two must stay
  // together, or the statement and its parameters no longer match.
  const std::string sql =
      "SELECT /*PRG #1754*/ N.NOME \"Descrição\", N.CODIGO_NATUREZA_OPERACAO \"Código\""
      "  FROM TALVO_MAT.NATUREZA_OPERACAO N WHERE N.OPERACAO = 'E'" +
      std::string(filtro.empty() ? "" : " AND N.TIPO_NATUREZA = :TIPO") + " ORDER BY N.NOME";
  db::Params p;
  if (!filtro.empty()) p.push_back({"TIPO", db::Value(filtro)});
  const db::Value codigo = PesquisaGlobal5(GetApplication()).Open(sql, 2, 1, 3, pgWordSearch, "", p);
  // A null means that nothing was chosen, and the nature already in Edit1 stays.
  if (codigo.IsNull()) return;
  Edit1->SetText(codigo.AsString());
  // Setting the text from code does not leave the field, so the check, the name and the reload are
  // run by hand.
  Edit1Exit(Edit1);
}

// Prepares the tab for the current invoice: generates its tax lines if it has none, offers their
// natures in Edit1 and loads the grid through AtualizaTributacao.
void TF_Nota_Entrada_Detalhe_Novo::MostraAbaTributacao() {
  if (!MainTable) return;
  const db::Value chave = MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  db::Connection& c = *DataModule_Library->Database1.Handle();
  // Lines of any origin count here, so an invoice that has just one line typed by hand is not
  // generated by opening the tab; "Processar" remains for that.
  if (Num(c.QueryValue("SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                       {{"N", chave}})) == 0) {
    db::Params p{{"SEQUENCIAL_NOTA", chave}};
    // The block commits by itself, unlike the one in b_gera_tributacaoClick, where the commit is
    // left to the transaction around it.
    c.Execute("BEGIN TALVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:SEQUENCIAL_NOTA); COMMIT; END;", p);
  }
  std::vector<std::string> naturezas;
  auto st = c.Prepare("SELECT /*PRG #1754*/ T.CODIGO_NATUREZA_OPERACAO FROM TALVO_MAT.TRIBUTACAO_ENTRADA T"
                      " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :N AND T.CODIGO_NATUREZA_OPERACAO IS NOT NULL"
                      " ORDER BY T.SEQUENCIAL_TRIBUTACAO_ENTRADA");
  st.BindAll({{"N", chave}});
  while (st.Step()) {
    const std::string n = st.Column(0).AsString();
    // Keeps each nature once, in the order of its first line: 1102, 2102, 1102 gives 1102 and
    // 2102, and 1102 goes into Edit1.
    if (std::find(naturezas.begin(), naturezas.end(), n) == naturezas.end()) naturezas.push_back(n);
  }
  Edit1->SetItems(naturezas);
  Edit1->SetText(naturezas.empty() ? std::string() : naturezas.front());
  // With Edit1 empty, AtualizaTributacao returns at once and Edit1Exit does not run, so the old
  // name has to be cleared here.
  if (naturezas.empty()) Label32->SetCaption("");
  AtualizaTributacao();
}

// Reloads the grid and brings Edit1, its name and "Processar" into line with it. An empty Edit1
// leaves everything as it is.
void TF_Nota_Entrada_Detalhe_Novo::AtualizaTributacao() {
  if (Apara(Edit1->Text()).empty()) return;
  AbreTributacao();
  const std::string texto = Apara(Edit1->Text());
  b_gera_tributacao->SetEnabled(vTributacaoEditavel && !texto.empty() && texto != "0");
  if (!Q_Grid_Tributacao.IsEmpty()) {
    // The first line in grid order decides the nature, which may replace the one in Edit1. The
    // order is by tax name and then by key, so with COFINS and ICMS lines the nature of the first
    // COFINS line is taken.
    Q_Grid_Tributacao.First();
    Edit1->SetText(Texto(Q_Grid_Tributacao.FieldByName("CODIGO_NATUREZA_OPERACAO")));
    Edit1Exit(Edit1);
  }
  if (!Apara(Edit1->Text()).empty()) Edit1Exit(Edit1);
}

void TF_Nota_Entrada_Detalhe_Novo::b_gera_tributacaoClick(ui::Component*) {
  if (!MainTable || !b_gera_tributacao->Enabled()) return;
  const db::Value chave = MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  // The routine replaces the generated lines as one step: a failure leaves the invoice's lines as they were.
  db::Database& base = DataModule_Library->Database1;
  // A transaction is started only if none is open. Inside one opened elsewhere, the commit or
  // rollback is left to whoever opened it.
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    db::Params p{{"SEQUENCIAL_NOTA", chave}};
    base.Handle()->Execute("BEGIN TALVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:SEQUENCIAL_NOTA); END;", p);
    if (propria) base.Commit();
  } catch (...) {
    // The exception is passed on after the rollback, so AtualizaTributacao does not run and the
    // grid keeps what it showed.
    if (propria && base.InTransaction()) base.Rollback();
    throw;
  }
  AtualizaTributacao();
}

// Opens the dialog for a new line typed by hand. A nature is demanded first because BeforePost
// takes it from Edit1 for the line being posted.
void TF_Nota_Entrada_Detalhe_Novo::b_adiciona_tributacaoClick(ui::Component*) {
  if (!MainTable || !b_adiciona_tributacao->Enabled()) return;
  if (Apara(Edit1->Text()).empty()) {
    ui::MessageDlg("Informe a Natureza de Operação!", ui::mtError, ui::mbOK);
    Foca(Edit1);
    return;
  }
  db::DataSet& n = *MainTable;
  // The header must be in edit or insert when Grava is called, and it is put back in edit
  // afterwards, before the dialog opens.
  if (n.State() != db::DataSetState::Edit && n.State() != db::DataSetState::Insert) n.Edit();
  Grava();
  n.Edit();
  auto* dlg = F_Nota_Entrada_Detalhe_Tributacao_Novo;
  // The dialog is one instance used for every line, so these two controls are set again before
  // each new record.
  dlg->rtipoimposto->SetEnabled(true);
  dlg->PnlTributacao->SetVisible(true);
  dlg->NovoRegistro(Q_Grid_Tributacao);
  PageControl1Change(this);
}

void TF_Nota_Entrada_Detalhe_Novo::b_exclui_tributacaoClick(ui::Component*) {
  if (!b_exclui_tributacao->Enabled()) return;
  // Abort ends the handler here, so the dialog is not called for an empty grid.
  if (Q_Grid_Tributacao.IsEmpty()) {
    GetApplication()->MessageBox("Não existe Tributação gerada para ser removida!", ".:: Advertência ::.",
                                 ui::MB_ICONWARNING);
    ui::Abort();
  }
  F_Nota_Entrada_Detalhe_Tributacao_Novo->ExcluiRegistro(Q_Grid_Tributacao);
  AbreTributacao();
  PageControl1Change(this);
}

// Takes the clicked line's nature into Edit1 and looks up its name directly. Edit1Exit is not used
// for this: it would repeat the check of the states and reopen the query, losing the row just
// clicked.
void TF_Nota_Entrada_Detalhe_Novo::view_TributacaoCellClick(ui::Component*) {
  if (!Q_Grid_Tributacao.Active() || Q_Grid_Tributacao.IsEmpty()) return;
  const std::string natureza = Apara(Texto(Q_Grid_Tributacao.FieldByName("CODIGO_NATUREZA_OPERACAO")));
  // An empty Edit1 counts as "0", so clicking a line whose nature is "0" does not fill it.
  const std::string atual = Apara(Edit1->Text()).empty() ? "0" : Apara(Edit1->Text());
  if (natureza.empty() || natureza == atual) return;
  Edit1->SetText(natureza);
  const db::Value nome = BuscaCampo("TALVO_MAT.NATUREZA_OPERACAO", "NOME", "CODIGO_NATUREZA_OPERACAO", db::Value(natureza));
  Label32->SetCaption(nome.IsNull() ? std::string() : nome.AsString());
}

void TF_Nota_Entrada_Detalhe_Novo::AtivaTributacao(bool status) {
  // Set before anything else because ds_grid_tributacaoDataChange, called at the end, returns at
  // once while it is false.
  vTributacaoEditavel = status;
  HabilitaControles(pnlTributacao, status);
  Edit1->SetEnabled(status);  // the nature's combo is not one of the controls the switch walks
  view_Tributacao->SetEnabled(status);
  // The general switch above knows nothing of the conditions on "Processar" and on the delete
  // button, so both are worked out again after it.
  if (status) {
    const std::string texto = Apara(Edit1->Text());
    b_gera_tributacao->SetEnabled(vTributacaoEditavel && !texto.empty() && texto != "0");
    ds_grid_tributacaoDataChange();
  }
}

// Sets the delete button for the current line. It does nothing while the query is closed or the
// tab is locked, so that moving through the grid cannot enable a button AtivaTributacao has
// disabled.
void TF_Nota_Entrada_Detalhe_Novo::ds_grid_tributacaoDataChange() {
  if (!Q_Grid_Tributacao.Active() || !vTributacaoEditavel) return;
  if (TabSheetItens->TabVisible()) {
    // A generated line ('A', or none given) is made again by "Processar", never deleted by hand.
    const db::Field& origem = Q_Grid_Tributacao.FieldByName("ORIGEM");
    b_exclui_tributacao->SetEnabled(!Q_Grid_Tributacao.IsEmpty() && !origem.IsNull() && origem.AsString() != "A");
  } else {
    // With the items tab hidden the origin is not looked at. The button stays enabled even for an
    // empty grid, where b_exclui_tributacaoClick answers with its warning.
    b_exclui_tributacao->SetEnabled(true);
    if (Q_Grid_Tributacao.IsEmpty()) b_adiciona_tributacao->SetEnabled(true);
  }
}
