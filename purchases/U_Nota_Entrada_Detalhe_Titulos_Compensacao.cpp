/*
 * Lets the user mark open receivable titles of one customer and records them as compensation on a
 * purchase invoice. Abre fills the list from the customer, company, currency and
 * vSequencialNotaEntrada, which therefore has to be set beforehand. The marks live in the
 * SELECIONADO column of the cached query, changed by the check box or the three buttons. OK copies
 * the marked keys to key 3 of the scratch list and inserts the compensation rows from there in one
 * statement. InseriuCompensacao is reset at each showing and turned on along the OK path.
 */
#include "purchases/U_Nota_Entrada_Detalhe_Titulos_Compensacao.h"

#include "foundation/BaseFormParts.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Messages.h"

namespace {

void Executa(const std::string& sql, db::Params p) { DataModule_Library->Database1.Session().Execute(sql, p); }

// SELECIONADO is a constant 0, so rows arrive unmarked. A null or zero :MOEDA or :CODIGO_EMPRESA
// lifts that filter, while a null customer yields no rows. Titles already compensated on this same
// invoice are left out; one used on another invoice still appears while it has an open value.
const char* const kSqlTitulos =
    "SELECT /*PRG #1754*/ 0 SELECIONADO, E.CODIGO_ESPECIE, T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO,"
    "       T.DATA_EMISSAO, T.DATA_VENCIMENTO,"
    "       SUBSTR(NVL(C.RAZAO_SOCIAL, G.DESCRICAO), 1, 40) FAVORECIDO,"
    "       TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO,"
    "       T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, I.CIFRA"
    "  FROM TALVO_FIN.TITULO_RECEBER T"
    "  LEFT JOIN TALVO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
    "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
    "  LEFT JOIN TALVO_GER.EMPENHO G ON G.CODIGO_EMPENHO = T.CODIGO_EMPENHO"
    "  LEFT JOIN TALVO_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE"
    " WHERE T.CODIGO_CLIENTE = :CODIGO_CLIENTE AND T.DATA_BAIXA IS NULL"
    "   AND (NVL(:MOEDA, 0) = 0 OR T.CODIGO_INDICE = :MOEDA)"
    "   AND (NVL(:CODIGO_EMPRESA, 0) = 0 OR T.CODIGO_EMPRESA = :CODIGO_EMPRESA)"
    "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA_COMPENSACAO N"
    "                    WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
    "                      AND N.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)"
    "   AND TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) > 0"
    " ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER";

}  // namespace

TF_Nota_Entrada_Detalhe_Titulos_Compensacao::TF_Nota_Entrada_Detalhe_Titulos_Compensacao(ui::Component* owner)
    : TF_Single_Form(owner, "F_Nota_Entrada_Detalhe_Titulos_Compensacao") {
  SetCaption("Adicionar Títulos a Receber");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(900, 400);
  btnAdiciona = AddToolButton(*this, ToolBar1, "btnAdiciona", "&OK", "Adiciona à Compensação");
  // Tag 1 here and 2 on B_Sair number the two buttons for OrganizaBotoesPorTag, called in
  // FormShow.
  btnAdiciona->Tag = 1;
  B_Sair->SetCaption("&Cancela");
  B_Sair->Tag = 2;
  btnAdiciona->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Titulos_Compensacao::btnAdicionaClick);
  B_Sair->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Titulos_Compensacao::B_SairClick);

  Q_Titulo_Compensacao.SetDatabase(&DataModule_Library->Database1);
  Q_Titulo_Compensacao.Name = "Q_Titulo_Compensacao";
  Q_Titulo_Compensacao.SQL().SetText(kSqlTitulos);
  // Marking a row is an Edit and Post on SELECIONADO, which has no table column behind it; with
  // cached updates those posts stay in the dataset.
  Q_Titulo_Compensacao.SetCachedUpdates(true);
  Q_Titulo_Compensacao.SetUpdateObject(&Upd_Titulo_Compensacao);
  Q_Titulo_Compensacao.AfterOpen = [](db::DataSet& ds) {
    ds.FieldByName("VALOR_ABERTO").DisplayFormat = "###,###,##0.00";
    // Only the mark is edited, in memory: the joined columns' own rules do not apply.
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };

  GroupBox1 = new ui::GroupBox(this, "GroupBox1", this);
  GroupBox1->SetCaption(" Selecionar Títulos ");
  GroupBox1->SetAlign(ui::Align::Client);
  auto* botoes = new ui::Panel(this, "pnlBotoes", GroupBox1);
  botoes->SetAlign(ui::Align::Bottom);
  botoes->SetHeight(38);
  const struct {
    ui::Button** b;
    const char* nome;
    const char* texto;
  } bs[] = {{&b_DesmarcarTodos, "b_DesmarcarTodos", "Desmarcar Todos"},
            {&b_MarcarTodos, "b_MarcarTodos", "Selecionar Todos"},
            {&b_InverterSelecao, "b_InverterSelecao", "Inverter Seleção"}};
  int x = 8;
  // Each entry points at the member to fill, which is why the click handlers are attached after
  // the loop. A width of 130 plus a gap of 8 makes the step 138, so the buttons start at 8, 146
  // and 284.
  for (const auto& b : bs) {
    *b.b = new ui::Button(this, b.nome, botoes);
    (*b.b)->SetCaption(b.texto);
    (*b.b)->SetBounds(x, 6, 130, 26);
    x += 138;
  }
  b_DesmarcarTodos->OnClick = [this](ui::Component*) { MarcaTitulos(0); };
  b_MarcarTodos->OnClick = [this](ui::Component*) { MarcaTitulos(1); };
  b_InverterSelecao->OnClick = [this](ui::Component*) { InverteSelecaoTitulos(); };

  view_Titulo = new ui::GridTableView(this, "view_Titulo", GroupBox1->Widget());
  view_Titulo->SetAlign(ui::Align::Client);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"SELECIONADO", "", 30},
                 {"DATA_VENCIMENTO", "Vencimento", 85},
                 {"NUMERO_TITULO", "Título", 110},
                 {"CODIGO_ESPECIE", "Espécie", 60},
                 {"SEQUENCIAL_TITULO_RECEBER", "Chave", 70},
                 {"DATA_EMISSAO", "Emissão", 85},
                 {"FAVORECIDO", "Favorecido", 220},
                 {"CODIGO_EMPRESA", "Empresa", 60},
                 {"CODIGO_EMPRESA_LOCAL", "Empresa Local", 90},
                 {"CIFRA", "Moeda", 50},
                 {"VALOR_ABERTO", "Valor", 100}};
  ui::GridColumn* valor = nullptr;
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("view_Titulo") + k.campo, view_Titulo, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
    const bool marca = std::string(k.campo) == "SELECIONADO";
    c->SetReadOnly(!marca);
    if (marca) c->SetKind(ui::ColumnKind::CheckBox);
    // Overwritten on every turn, so it ends as the last column, VALOR_ABERTO, and the footer sum
    // is placed there. A column added after that one would take the total with it.
    valor = c;
  }
  view_Titulo->FooterSummaries.push_back({"VALOR_ABERTO", ui::SummaryKind::Sum, ",0.00", valor});
  view_Titulo->SetShowFooter(true);
  view_Titulo->SetDataSource(&DS_Titulo_Compensacao);
  OnShow = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Titulos_Compensacao::FormShow);
}

// vSequencialNotaEntrada is read at this moment, so changing it later has no effect on the rows
// until the next call.
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::Abre(const db::Value& cliente, const db::Value& empresa,
                                                       const db::Value& moeda) {
  Q_Titulo_Compensacao.Close();
  Q_Titulo_Compensacao.ParamByName("CODIGO_CLIENTE").SetValue(cliente);
  Q_Titulo_Compensacao.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
  Q_Titulo_Compensacao.ParamByName("MOEDA").SetValue(moeda);
  Q_Titulo_Compensacao.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(vSequencialNotaEntrada);
  Q_Titulo_Compensacao.Open();
}

void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::FormShow(ui::Component* sender) {
  TF_Single_Form::FormShow(sender);
  InseriuCompensacao = false;
  OrganizaBotoesPorTag(ToolBar1);
}

// Writes valor to the rows that differ from it, so those already right are not edited. The
// bookmark brings the user back to the row they were on.
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::MarcaTitulos(int valor) {
  db::DataSet& q = Q_Titulo_Compensacao;
  if (!q.Active()) return;
  const db::Bookmark atual = q.GetBookmark();
  for (q.First(); !q.Eof(); q.Next())
    if (q.FieldByName("SELECIONADO").AsInteger() != valor) {
      q.Edit();
      q.FieldByName("SELECIONADO").SetValue(db::Value(int64_t{valor}));
      q.Post();
    }
  q.GotoBookmark(atual);
}

void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::InverteSelecaoTitulos() {
  db::DataSet& q = Q_Titulo_Compensacao;
  if (!q.Active()) return;
  const db::Bookmark atual = q.GetBookmark();
  for (q.First(); !q.Eof(); q.Next()) {
    // Anything other than 1 becomes 1, and 1 becomes 0, so the marks 1, 0, 0 turn into 0, 1, 1.
    const int64_t novo = q.FieldByName("SELECIONADO").AsInteger() != 1 ? 1 : 0;
    q.Edit();
    q.FieldByName("SELECIONADO").SetValue(db::Value(novo));
    q.Post();
  }
  q.GotoBookmark(atual);
}

int TF_Nota_Entrada_Detalhe_Titulos_Compensacao::ContaTitulosSelecionados() {
  db::DataSet& q = Q_Titulo_Compensacao;
  if (!q.Active()) return 0;
  // A check box just clicked may still be an unposted edit. Posting it first makes it count here
  // and in btnAdicionaClick, which calls this method before reading the marks.
  if (q.State() == db::DataSetState::Edit) q.Post();
  int n = 0;
  const db::Bookmark atual = q.GetBookmark();
  for (q.First(); !q.Eof(); q.Next())
    if (q.FieldByName("SELECIONADO").AsInteger() == 1) ++n;
  q.GotoBookmark(atual);
  return n;
}

void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::btnAdicionaClick(ui::Component*) {
  if (ContaTitulosSelecionados() == 0) {
    ui::MessageDlg("Não há Títulos selecionados!", ui::mtWarning, ui::mbOK);
    return;
  }
  db::DataSet& q = Q_Titulo_Compensacao;
  // Key 3 is emptied before it is filled, otherwise keys left from an earlier use would be picked
  // up by the INSERT below, which takes every number stored under CHAVE 3.
  LimpaClausulaIn(3);
  std::vector<TVariant> chaves;
  for (q.First(); !q.Eof(); q.Next())
    if (q.FieldByName("SELECIONADO").AsInteger() == 1)
      chaves.push_back(TVariant::Int(q.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsInteger()));
  InsereClausulaIn(3, chaves);
  InseriuCompensacao = true;
  // Three marked titles give three rows with the same invoice key, handed over by due date and
  // then by title key.
  Executa(
      "INSERT INTO TALVO_MAT.NOTA_ENTRADA_COMPENSACAO (ID_NOTA_ENTRADA_COMPENSACAO, SEQUENCIAL_NOTA_ENTRADA,"
      " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_TITULO_PAGAR)"
      " SELECT NULL, :nota, T.SEQUENCIAL_TITULO_RECEBER, NULL FROM TALVO_FIN.TITULO_RECEBER T"
      "  WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT C.NUMERO FROM TALVO.CLAUSULA_IN C WHERE C.CHAVE = 3)"
      "  ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER",
      {{"nota", db::Value(vSequencialNotaEntrada)}});
  Close();
}

// Cancelling needs no undo, as the marks were never sent to the database; the flag is put to false
// so that it does not report an insertion.
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::B_SairClick(ui::Component*) {
  Close();
  InseriuCompensacao = false;
}
