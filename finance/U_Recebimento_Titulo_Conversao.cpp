/*
 * Swaps the receivable titles in the settlement's work table for newly created titles of the same
 * total, inside one database transaction. The main form shows the work rows as origin and an
 * initially empty cached query as destination; its dialog edits one destination title and writes
 * it to the database at once, uncommitted. Prepara must run before the form is shown, because the
 * handlers reach the origin rows through principal_. OK compares both totals, records the
 * conversion with its origin and destination items, and commits; Cancel rolls back. BeforePost on
 * the destination query checks each title, whichever path posts it.
 */
#include "finance/U_Recebimento_Titulo_Conversao.h"

#include <QString>
#include <cmath>

#include "finance/U_RRelatorioNotaPromissoria.h"
#include "finance/U_Recebimento_Titulo.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "platform/db/OracleFunctions.h"

// Set at the end of the constructor and cleared by the destructor, so it is null while no
// conversion screen exists.
TF_Recebimento_Titulo_Conversao* F_Recebimento_Titulo_Conversao = nullptr;

namespace {

// The session behind Database1, so statements run through it take part in the transaction that the
// form starts, commits and rolls back there.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// The condition on -1 makes this open without rows: it supplies the field layout for titles added
// here, not a list of stored ones. The joined names are fields of the row so that the dialog can
// show them, but they are absent from DESTINO_COLUNAS and are not written.
const char* kDestino =
    "SELECT /*PRG #8003*/ T.*, E.CODIGO_ESPECIE, E.DESCRICAO DESCRICAO_ESPECIE_TITULO,\n"
    "       SUBSTR(TALVO_FIN.DESCRICAO_REPRESENTANTE(NVL(T.CODIGO_REPRESENTANTE, 0)), 1, 40) RAZAO_SOCIAL_REPRESENTANTE,\n"
    "       EP.DESCRICAO DESCRICAO_EMPENHO, EM.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM, I.DESCRICAO DESCRICAO_INDICE,\n"
    "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA\n"
    "  FROM TALVO_FIN.TITULO_RECEBER T\n"
    "  LEFT JOIN TALVO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
    "  LEFT JOIN TALVO_GER.EMPENHO EP ON EP.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
    "  LEFT JOIN TALVO_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
    "  LEFT JOIN TALVO_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
    "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
    "  LEFT JOIN TALVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
    " WHERE T.SEQUENCIAL_TITULO_RECEBER = -1";

// One list feeds the INSERT columns, the INSERT values and the UPDATE assignments, which keeps
// names and parameters in the same order. A column added here must also be a field of kDestino,
// since parameters are named after the columns.
#define DESTINO_COLUNAS                                                                                            \
  "SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPENHO, CODIGO_CLIENTE, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, "            \
  "DATA_VENCIMENTO, VALOR, NUMERO_TITULO, MULTA, MORA_DIARIA, DESCONTO, DATA_DESCONTO, SEQUENCIAL_ESPECIE_TITULO, " \
  "ORIGEM, CODIGO_REPRESENTANTE, CODIGO_EMPRESA, NUMERO_TITULO_BANCO, ABATIMENTO, DESPESAS, CODIGO_EMPRESA_ORIGEM, " \
  "CODIGO_INDICE, CODIGO_BANCO, JUROS, JUROS_BANCO, JUROS_CHEQUE, JUROS_DINHEIRO, OBSERVACAO, SITUACAO, "           \
  "CODIGO_EMPRESA_LOCAL, ID_ESPECIE_COBRANCA"

// Turns a comma-separated column list into bind parameters. "DATA_EMISSAO, VALOR" becomes
// "TRUNC(:DATA_EMISSAO), :VALOR" for an insert, and "DATA_EMISSAO = TRUNC(:DATA_EMISSAO), VALOR =
// :VALOR" when atribuicao is true.
std::string Parametros(const std::string& colunas, bool atribuicao) {
  std::string saida;
  size_t inicio = 0;
  while (inicio < colunas.size()) {
    size_t fim = colunas.find(',', inicio);
    if (fim == std::string::npos) fim = colunas.size();
    const std::string c = QString::fromStdString(colunas.substr(inicio, fim - inicio)).trimmed().toStdString();
    // rfind from position 0 matches at the start of the name and nowhere else. Date columns are
    // recognised by this prefix alone, and TRUNC drops their time of day.
    const bool data = c.rfind("DATA_", 0) == 0;
    const std::string valor = data ? "TRUNC(:" + c + ")" : ":" + c;
    // An update leaves the key out of its assignments; the row is found through the OLD_ parameter
    // in the WHERE clause instead.
    if (!(atribuicao && c == "SEQUENCIAL_TITULO_RECEBER"))
      saida += (saida.empty() ? "" : ", ") + (atribuicao ? c + " = " + valor : valor);
    // Steps over the comma. After the last column fim equals the size, so inicio passes the end
    // and the loop stops.
    inicio = fim + 1;
  }
  return saida;
}

ui::Label* Rotulo(ui::Form* f, const std::string& nome, const char* texto, int x, int y, int w = 90,
                  QWidget* pai = nullptr) {
  auto* l = new ui::Label(f, nome, pai);
  l->SetCaption(texto);
  // Automatic sizing goes off before the bounds are set, so that the given width holds for long
  // names and for right-aligned totals.
  l->SetAutoSize(false);
  l->SetBounds(x, y, w, 16);
  return l;
}
ui::SpeedButton* Botao(ui::Form* f, const std::string& nome, const char* texto, int x, int y, QWidget* pai) {
  auto* b = new ui::SpeedButton(f, nome, pai);
  b->SetCaption(texto);
  b->SetBounds(x, y, 90, 24);
  return b;
}
// Adds read-only columns, so values are changed through the dialog and not in the grid. The prefix
// keeps component names apart, as both grids show fields such as CODIGO_EMPRESA on the same form.
void Colunas(ui::Form* f, ui::DBGrid* g, const std::string& prefixo,
             std::initializer_list<std::tuple<const char*, const char*, int>> colunas) {
  for (auto [campo, titulo, largura] : colunas) {
    auto* c = new ui::GridColumn(f, prefixo + campo, g, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    c->SetReadOnly(true);
  }
}

}  // namespace

TF_Recebimento_Titulo_Conversao::TF_Recebimento_Titulo_Conversao(ui::Component* owner)
    : TFilter(owner, "F_Recebimento_Titulo_Conversao") {
  SetCaption("Detalhes Recebimento");
  SetBorderIcons(0);
  SetClientSize(680, 520);
  SetPosition(ui::Position::ScreenCenter);
  Q_Titulo_Destino.SetDatabase(&DataModule_Library->Database1);
  Q_Titulo_Destino.Name = "Q_Titulo_Destino";
  Q_Titulo_Destino.SQL().SetText(kDestino);
  // Posted rows stay in memory until ApplyUpdates sends them through the three statements of
  // Upd_Titulo_Destino. The query is a join, so it relies on these hand-written statements to
  // reach TITULO_RECEBER.
  Q_Titulo_Destino.SetCachedUpdates(true);
  Q_Titulo_Destino.SetUpdateObject(&Upd_Titulo_Destino);
  Upd_Titulo_Destino.Name = "Upd_Titulo_Destino";
  Upd_Titulo_Destino.InsertSQL.SetText("INSERT INTO TALVO_FIN.TITULO_RECEBER (" DESTINO_COLUNAS ") VALUES (" +
                                       Parametros(DESTINO_COLUNAS, false) + ")");
  Upd_Titulo_Destino.ModifySQL.SetText("UPDATE TALVO_FIN.TITULO_RECEBER SET " + Parametros(DESTINO_COLUNAS, true) +
                                       " WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER");
  Upd_Titulo_Destino.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER");
  Q_Titulo_Destino.AfterOpen = [](db::DataSet& ds) {
    // Lifts the required mark from the fields, joined name columns included, so that a blank one
    // does not stop a Post on the client side.
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
    for (const char* c : {"VALOR", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA"})
      if (db::Field* f = ds.FindField(c)) f->DisplayFormat = ",0.00";
    if (db::Field* f = ds.FindField("MORA_DIARIA")) f->DisplayFormat = ",0.0000";
  };
  // The suggested value is worked out before the insert begins, because TotalDestino walks the
  // rows and must not move off a row that is being inserted. With 1000.00 in origin and 600.00
  // already in destination, the next title is offered 400.00.
  Q_Titulo_Destino.BeforeInsert = [this](db::DataSet&) {
    valor_novo_titulo = db::DecimalRound(TotalOrigem() - TotalDestino(), 2);
  };
  Q_Titulo_Destino.OnNewRecord = [this](db::DataSet& ds) { NovoTitulo(ds); };
  Q_Titulo_Destino.BeforePost = [this](db::DataSet& ds) { AntesDeGravar(ds); };

  Rotulo(this, "lbClienteTitulo", "Cliente", 12, 46, 50);
  lbCliente = Rotulo(this, "lbCliente", "", 66, 46, 500);
  auto* origem = new ui::GroupBox(this, "GroupBox1");
  origem->SetCaption("Origem");
  origem->SetBounds(8, 66, 664, 210);
  DBGrid1 = new ui::DBGrid(this, "DBGrid1", origem);
  DBGrid1->SetBounds(8, 20, 550, 160);
  Colunas(this, DBGrid1, "DBGrid1",
          {{"CODIGO_EMPRESA", "Empresa", 55}, {"SEQUENCIAL_TITULO_RECEBER", "Chave", 60}, {"CODIGO_ESPECIE", "Espécie", 55},
           {"NUMERO_TITULO", "Número Titulo", 120}, {"DATA_VENCIMENTO", "Vencimento", 85}, {"VALOR_BRUTO", "Valor", 95}});
  b_exclui_origem = Botao(this, "b_exclui_origem", "E&xclui", 566, 20, origem);
  b_exclui_origem->SetHint("Exclui o registro corrente");
  Rotulo(this, "lbTotalOrigem", "Total", 400, 186, 50, origem);
  DBText1 = Rotulo(this, "DBText1", "0,00", 456, 186, 100, origem);
  DBText1->SetAlignment(Qt::AlignRight);
  auto* destino = new ui::GroupBox(this, "GroupBox2");
  destino->SetCaption("Destino");
  destino->SetBounds(8, 284, 664, 226);
  DBGrid2 = new ui::DBGrid(this, "DBGrid2", destino);
  DBGrid2->SetBounds(8, 20, 550, 170);
  DBGrid2->SetDataSource(&DS_Titulo_Destino);
  Colunas(this, DBGrid2, "DBGrid2",
          {{"CODIGO_EMPRESA", "Empresa", 55}, {"SEQUENCIAL_TITULO_RECEBER", "Chave", 60}, {"CODIGO_ESPECIE", "Espécie", 55},
           {"NUMERO_TITULO", "Número Título", 120}, {"DATA_VENCIMENTO", "Vencimento", 85}, {"VALOR", "Valor", 95}});
  b_adiciona = Botao(this, "b_adiciona", "&Adiciona", 566, 20, destino);
  b_adiciona->SetHint("Adiciona registros");
  b_modifica = Botao(this, "b_modifica", "&Modifica", 566, 50, destino);
  b_modifica->SetHint("Modifica o registro corrente");
  b_exclui = Botao(this, "b_exclui", "&Exclui", 566, 80, destino);
  b_exclui->SetHint("Exclui o registro corrente");
  B_Imprime = Botao(this, "B_Imprime", "Im&prime", 566, 110, destino);
  B_Imprime->SetHint("Imprime os titulos");
  Rotulo(this, "lbTotalDestino", "Total", 400, 196, 50, destino);
  lbTotalTitulo = Rotulo(this, "lbTotalTitulo", "0.00", 456, 196, 100, destino);
  lbTotalTitulo->SetAlignment(Qt::AlignRight);

  B_OK->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Conversao::B_OKClick);
  B_Cancela->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Conversao::B_CancelaClick);
  b_exclui_origem->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Conversao::b_exclui_origemClick);
  b_adiciona->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Conversao::b_adicionaClick);
  b_modifica->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Conversao::b_modificaClick);
  // A double click on a destination row does the same as the modify button.
  DBGrid2->OnDblClick = ui::Handler(this, &TF_Recebimento_Titulo_Conversao::b_modificaClick);
  b_exclui->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Conversao::b_excluiClick);
  B_Imprime->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Conversao::B_ImprimeClick);
  OnShow = ui::Handler(this, &TF_Recebimento_Titulo_Conversao::FormShow);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  F_Recebimento_Titulo_Conversao = this;
  // Created once with the form and reused for each title. AntesDeGravar also reads
  // plano_contas_unificado from it, so it has to exist before a destination row is posted.
  Detalhe = ui::Form::Create<TF_Recebimento_Titulo_Conversao_Detalhe>(this);
}

TF_Recebimento_Titulo_Conversao::~TF_Recebimento_Titulo_Conversao() {
  // Clears the global only if it still points here, so that destroying one instance does not wipe
  // the pointer to a newer one.
  if (F_Recebimento_Titulo_Conversao == this) F_Recebimento_Titulo_Conversao = nullptr;
}

// Ties the form to the settlement screen, whose work rows become the origin grid. Closing and
// reopening the destination query starts it with no rows.
void TF_Recebimento_Titulo_Conversao::Prepara(TF_Recebimento_Titulo& principal) {
  principal_ = &principal;
  DBGrid1->SetDataSource(&principal.DS_Recebimento_Titulo);
  Q_Titulo_Destino.Close();
  Q_Titulo_Destino.Open();
}

// Sums the work table in the database rather than the rows held by the grid, so a removed origin
// row counts as gone once its deletion has been applied. NVL gives 0 when the table is empty.
double TF_Recebimento_Titulo_Conversao::TotalOrigem() {
  return Sessao().QueryValue("SELECT NVL(SUM(VALOR_BRUTO), 0) VALOR FROM TALVO_FIN.WORK_RECEBIMENTO").AsFloat();
}

// Sums the rows held in memory by visiting each one, then returns to the row the user was on. A
// closed or empty query gives 0 before a bookmark is taken.
double TF_Recebimento_Titulo_Conversao::TotalDestino() {
  double total = 0;
  if (!Q_Titulo_Destino.Active() || Q_Titulo_Destino.IsEmpty()) return 0;
  const db::Bookmark b = Q_Titulo_Destino.GetBookmark();
  for (Q_Titulo_Destino.First(); !Q_Titulo_Destino.Eof(); Q_Titulo_Destino.Next())
    total += Q_Titulo_Destino.FieldByName("VALOR").AsFloat();
  Q_Titulo_Destino.GotoBookmark(b);
  return total;
}

// Neither caption is bound to data, so each handler that adds, changes or removes a row calls this
// afterwards.
void TF_Recebimento_Titulo_Conversao::Totais() {
  DBText1->SetCaption(db::FormatFloat(",0.00", TotalOrigem()));
  lbTotalTitulo->SetCaption(db::FormatFloat(",0.00", TotalDestino()));
}

void TF_Recebimento_Titulo_Conversao::FormShow(ui::Component*) {
  db::Query& w = principal_->Q_Recebimento_Titulo;
  // The client comes from the current work row. With no work rows the code is null and the caption
  // has no code before the dash.
  const db::Value cliente = w.IsEmpty() ? db::Value() : w.FieldByName("CODIGO_CLIENTE").Value();
  lbCliente->SetCaption(
      (cliente.IsNull() ? std::string() : cliente.AsString()) + " - " +
      BuscaCampo("talvo_fin.cliente", "razao_social", "codigo_cliente", cliente).AsString());
  // New titles and removed origin rows belong to the conversion's transaction.
  db::Database& base = DataModule_Library->Database1;
  // The flag is set only when the transaction starts here. If one is already open the form joins
  // it, and FormClose will then leave it alone.
  if (!base.InTransaction()) {
    base.StartTransaction();
    transacaoPropria_ = true;
  }
  Totais();
}

// Fills a new destination title from the current work row. It runs as OnNewRecord, after
// BeforeInsert has left the suggested amount in valor_novo_titulo.
void TF_Recebimento_Titulo_Conversao::NovoTitulo(db::DataSet& ds) {
  db::Query& w = principal_->Q_Recebimento_Titulo;
  // Yields null instead of reading a field when there are no work rows; the fields copied through
  // it are then left null.
  auto origem = [&](const char* c) { return w.IsEmpty() ? db::Value() : w.FieldByName(c).Value(); };
  // The key is fetched while the row is being created, because the title number defaults to the
  // same figure: key 1234 gives number "1234", which the user may overwrite.
  const double chave = ProximaSequencia("talvo_fin.sq_titulo_receber");
  ds.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(chave);
  ds.FieldByName("NUMERO_TITULO").SetAsString(db::Value(chave).AsString());
  // All three company fields start from the company of the work row; the dialog lets the user
  // change the local company and the title's company separately.
  for (const char* c : {"CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "CODIGO_EMPRESA_ORIGEM"})
    ds.FieldByName(c).SetValue(origem("CODIGO_EMPRESA"));
  ds.FieldByName("ORIGEM").SetAsString("D");
  ds.FieldByName("CODIGO_INDICE").SetValue(origem("CODIGO_INDICE"));
  ds.FieldByName("DATA_EMISSAO").SetValue(origem("DATA"));
  for (const char* c : {"CODIGO_CLIENTE", "CODIGO_EMPENHO", "CODIGO_REPRESENTANTE", "ID_ESPECIE_COBRANCA"})
    ds.FieldByName(c).SetValue(origem(c));
  for (const char* c : {"MULTA", "MORA_DIARIA", "DESCONTO", "ABATIMENTO", "DESPESAS"}) ds.FieldByName(c).SetAsFloat(0);
  ds.FieldByName("NUMERO_TITULO_BANCO").SetAsString(".");
  // Proposes species NPR only if the table has it; otherwise the species stays blank. Just the
  // code and description are set here, as AntesDeGravar finds the species key when the row is
  // posted.
  const db::Value npr = BuscaCampo("talvo_fin.especie_titulo", "descricao", "codigo_especie", db::Value("NPR"));
  if (!npr.IsNull()) {
    ds.FieldByName("CODIGO_ESPECIE").SetAsString("NPR");
    ds.FieldByName("DESCRICAO_ESPECIE_TITULO").SetValue(npr);
  }
  // Never proposes a negative amount. If the destination titles add up to 1200.00 against 1000.00
  // of origin, the difference is -200.00 and the new title starts at 0.
  ds.FieldByName("VALOR").SetAsFloat(valor_novo_titulo > 0 ? valor_novo_titulo : 0);
  ds.FieldByName("RAZAO_SOCIAL_CLIENTE")
      .SetValue(BuscaCampo("TALVO_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", origem("CODIGO_CLIENTE")));
}

// Runs before each Post of a destination title, new or changed. It stores the species key and
// checks the budget item; a failed check shows its message and aborts, so the row is not posted.
void TF_Recebimento_Titulo_Conversao::AntesDeGravar(db::DataSet& ds) {
  // The user types the species code, while the table stores the species key. The lookup is
  // repeated at each Post so that the key follows a changed code.
  ds.FieldByName("SEQUENCIAL_ESPECIE_TITULO")
      .SetValue(BuscaCampo("TALVO_FIN.ESPECIE_TITULO", "sequencial_especie_titulo", "Codigo_especie",
                           ds.FieldByName("CODIGO_ESPECIE").Value()));
  const bool unificado = Detalhe->plano_contas_unificado != 0;
  const db::Value empenho = ds.FieldByName("CODIGO_EMPENHO").Value();
  // Counts the item only if its group is of type R or I. A null budget item counts as 0 without a
  // query and is refused by the same message.
  const int64_t grupo =
      empenho.IsNull()
          ? 0
          : Sessao()
                .QueryValue("SELECT COUNT(*) FROM TALVO_GER.EMPENHO E, TALVO_GER.GRUPO_EMPENHO G"
                            " WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('R', 'I')"
                            " AND E.CODIGO_EMPENHO = :e",
                            {{"e", empenho}})
                .AsInteger();
  if (grupo == 0) {
    ui::MessageDlg(unificado ? "A conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"
                             : "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !",
                   ui::mtError, ui::mbOK);
    ui::Abort();
  }
  // Any non-zero setting changes the wording of the message above, but this second check runs for
  // the value 1 alone.
  if (Detalhe->plano_contas_unificado == 1) {
    // The item must be active, have financial type 1 and match an account whose number is the
    // item's code as text. The account must have no child accounts and belong to the title's
    // company or to a company that lists it as a branch: if FILIAL gives company 1 the branch 5, a
    // title of company 5 may use an account of company 1.
    const int64_t conta =
        Sessao()
            .QueryValue("SELECT COUNT(*) FROM TALVO_GER.EMPENHO E, TALVO_FIS.CONTA_CONTABIL CC"
                        " WHERE E.CODIGO_EMPENHO = :e AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1"
                        "   AND CC.CONTA = TO_CHAR(E.CODIGO_EMPENHO)"
                        "   AND (CC.CODIGO_EMPRESA = :empresa OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM"
                        "        TALVO_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :empresa))"
                        "   AND TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0",
                        {{"e", empenho}, {"empresa", ds.FieldByName("CODIGO_EMPRESA").Value()}})
            .AsInteger();
    if (conta == 0) {
      ui::MessageDlg("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
                     "necessário configurá-la no cadastro de Plano de Contas! ",
                     ui::mtError, ui::mbOK);
      ui::Abort();
    }
  }
}

void TF_Recebimento_Titulo_Conversao::b_exclui_origemClick(ui::Component*) {
  db::Query& w = principal_->Q_Recebimento_Titulo;
  if (!w.Active() || w.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  // In the conversion's transaction: Cancel gives the row back.
  w.Delete();
  // Sends the deletion to the database straight away. TotalOrigem and the item INSERT in B_OKClick
  // read the work table itself, so a deletion left in the cache would still be counted by them.
  w.ApplyOrCancelUpdates();
  Totais();
}

// The new row passes through BeforeInsert and NovoTitulo, which give it a key and the amount still
// missing. Totals are refreshed whether or not the user kept the title.
void TF_Recebimento_Titulo_Conversao::b_adicionaClick(ui::Component*) {
  Detalhe->NovoRegistro(Q_Titulo_Destino);
  Totais();
}

void TF_Recebimento_Titulo_Conversao::b_modificaClick(ui::Component*) {
  if (Q_Titulo_Destino.IsEmpty()) return;
  Detalhe->AlteraRegistro(Q_Titulo_Destino);
  Totais();
}

void TF_Recebimento_Titulo_Conversao::b_excluiClick(ui::Component*) {
  if (Q_Titulo_Destino.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  Q_Titulo_Destino.Delete();
  // The title was already inserted when the dialog saved it, so its removal is applied to the
  // database at once too, within the open transaction.
  Q_Titulo_Destino.ApplyOrCancelUpdates();
  Totais();
}

// Prints the title on the current row, not the whole destination list.
void TF_Recebimento_Titulo_Conversao::B_ImprimeClick(ui::Component*) {
  if (Q_Titulo_Destino.IsEmpty()) return;
  const double chave = Q_Titulo_Destino.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
  // List 0 is emptied first, so that it holds this key alone and nothing from an earlier print.
  LimpaClausulaIn(0);
  InsereClausulaIn(0, TVariant::Float(chave));
  // A print function set on this form wins, then one set on the settlement screen; the promissory
  // note report runs when neither is set.
  if (ImprimeNotas) ImprimeNotas({chave});
  else if (principal_->ImprimeNotas) principal_->ImprimeNotas({chave});
  else ImprimeNotasPromissorias();
}

// Validates, records the conversion and commits. The destination titles are already in the
// database by now, so what is written here is the conversion header and the items linking old
// titles to new ones.
void TF_Recebimento_Titulo_Conversao::B_OKClick(ui::Component*) {
  db::Query& w = principal_->Q_Recebimento_Titulo;
  // Two empty sides would both total 0.00 and pass the comparison below, so that case is refused
  // first.
  if (Q_Titulo_Destino.IsEmpty() && (!w.Active() || w.IsEmpty())) {
    ui::MessageDlg("Dados inválidos ! Processo Cancelado.", ui::mtError, ui::mbOK);
    return;
  }
  // Compares the totals as text with two decimals, so the tiny remainders of floating-point sums
  // do not block the user: 0.1 + 0.2 and 0.3 differ as doubles but both read 0.30.
  if (db::FormatFloat(",##0.00", TotalDestino()) != db::FormatFloat(",##0.00", TotalOrigem())) {
    ui::MessageDlg(
        "Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !\rProcessamento Cancelado.",
        ui::mtWarning, ui::mbOK);
    return;
  }
  db::Database& base = DataModule_Library->Database1;
  // FormShow normally leaves a transaction open; this covers the case where none is, since Commit
  // follows below.
  if (!base.InTransaction()) base.StartTransaction();
  db::Connection& c = Sessao();
  {
    // Drawn once and used by the header and by all the items, which is what ties them together.
    const db::Value conversao = c.QueryValue("SELECT TALVO_FIN.SQ_CONVERSAO_TITULO_RECEBER.NEXTVAL FROM DUAL");
    // The conversion takes the latest date among the work rows. With no rows MAX returns null, and
    // the header falls back to the base date of the settlement screen.
    const db::Value data = c.QueryValue("SELECT MAX(DATA) FROM TALVO_FIN.WORK_RECEBIMENTO");
    // MIN brings the clients of the origin titles down to a single value. If no origin title is
    // found it is null, and the client of the current destination title is used.
    const db::Value cliente = c.QueryValue(
        "SELECT MIN(T.CODIGO_CLIENTE) FROM TALVO_FIN.WORK_RECEBIMENTO W, TALVO_FIN.TITULO_RECEBER T"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER");
    c.ExecuteWith("INSERT INTO TALVO_FIN.CONVERSAO_TITULO_RECEBER (sequencial_conversao, data, codigo_cliente)"
                  " VALUES (:c, TRUNC(:d), :cliente)",
                  {{"c", conversao}, {"d", data.IsNull() ? db::Value(principal_->v_data_base) : data},
                   {"cliente", cliente.IsNull() ? Q_Titulo_Destino.FieldByName("CODIGO_CLIENTE").Value() : cliente}});
    // Writes one item for each work row, with only the origin title filled in; NEXTVAL gives each
    // its own key.
    c.ExecuteWith("INSERT INTO TALVO_FIN.ITEM_CONVERSAO_RECEBER (sequencial_item_conversao, sequencial_conversao,"
                  " sequencial_titulo_origem) SELECT TALVO_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, :c,"
                  " SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.WORK_RECEBIMENTO",
                  {{"c", conversao}});
    // Writes one item for each destination title, with only the destination filled in. Two origins
    // turned into three new titles therefore give five items under one conversion.
    for (Q_Titulo_Destino.First(); !Q_Titulo_Destino.Eof(); Q_Titulo_Destino.Next())
      c.ExecuteWith("INSERT INTO TALVO_FIN.ITEM_CONVERSAO_RECEBER (sequencial_item_conversao, sequencial_conversao,"
                    " sequencial_titulo_destino) VALUES (TALVO_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, :c, :t)",
                    {{"c", conversao}, {"t", Q_Titulo_Destino.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value()}});
  }
  // An error above leaves the transaction open; Cancel rolls it back.
  base.Commit();
  // Cleared after the commit, so that FormClose has nothing of its own to roll back.
  transacaoPropria_ = false;
  principal_->Reativa_Sql();
  SetModalResult(ui::mrOk);
}

// Rolls back whatever transaction is open, including one that was started before this form was
// shown; FormClose, by contrast, undoes only the form's own.
void TF_Recebimento_Titulo_Conversao::B_CancelaClick(ui::Component*) {
  db::Database& base = DataModule_Library->Database1;
  if (base.InTransaction()) base.Rollback();
  transacaoPropria_ = false;
  // The rollback restores the tables but not the rows cached in memory, so the pending changes of
  // both queries are dropped as well.
  principal_->Q_Recebimento_Titulo.CancelUpdates();
  Q_Titulo_Destino.CancelUpdates();
  Q_Titulo_Destino.Close();
  SetModalResult(ui::mrCancel);
}

// Covers a close that went through neither OK nor Cancel. Both of those clear the flag first, so
// after them this does nothing.
void TF_Recebimento_Titulo_Conversao::FormClose(ui::Component*, ui::CloseAction&) {
  db::Database& base = DataModule_Library->Database1;
  if (transacaoPropria_ && base.InTransaction()) base.Rollback();
  transacaoPropria_ = false;
}

void AbreRecebimentoConversao(TF_Recebimento_Titulo& principal) {
  auto* tela = ui::Form::Create<TF_Recebimento_Titulo_Conversao>(&principal);
  // Frees the form when the function ends, also if Prepara or ShowModal throws. Without it the
  // form would live on as long as the settlement screen that owns it.
  struct Libera {
    ui::Form* f;
    ~Libera() { ui::Free(f); }
  } libera{tela};
  tela->Prepara(principal);
  tela->ShowModal();
}

// --- the new title's dialog ------------------------------------------------------------------

TF_Recebimento_Titulo_Conversao_Detalhe::TF_Recebimento_Titulo_Conversao_Detalhe(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Recebimento_Titulo_Conversao_Detalhe") {
  // Builds the controls and attaches their events. The fields are bound later, in FormShow, when
  // MainTable is the query being edited.
  SetCaption("Detalhes Recebimento");
  SetClientSize(600, 456);
  SetPosition(ui::Position::ScreenCenter);
  auto edit = [this](const char* nome, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome);
    e->SetBounds(x, y, w, 22);
    return e;
  };
  auto texto = [this](const char* nome, int x, int y, int w) {
    auto* t = new ui::DBText(this, nome);
    t->SetBounds(x, y, w, 16);
    return t;
  };
  auto pesquisa = [this](const char* nome, int x, int y) {
    auto* b = new ui::SpeedButton(this, nome);
    b->SetCaption("...");
    b->SetBounds(x, y, 24, 22);
    return b;
  };
  Rotulo(this, "lbLocal", "Local", 12, 46);
  DBEdit11 = edit("DBEdit11", 12, 64, 50);
  b_Local = pesquisa("b_Local", 64, 64);
  DBTextLocal = texto("DBTextLocal", 92, 67, 200);
  Rotulo(this, "lbEmpresa", "Empresa", 300, 46);
  DBEdit30 = edit("DBEdit30", 300, 64, 50);
  b_empresa = pesquisa("b_empresa", 352, 64);
  Label42 = Rotulo(this, "Label42", "", 380, 67, 210);
  Rotulo(this, "lbChave", "Chave", 12, 92);
  DBTextChave = texto("DBTextChave", 12, 113, 80);
  Rotulo(this, "lbNumero", "Número", 100, 92);
  DBEdit1 = edit("DBEdit1", 100, 110, 140);
  Rotulo(this, "lbCliente", "Cliente", 300, 92);
  DBEdit2 = edit("DBEdit2", 300, 110, 60);
  // The client is taken from the work row and cannot be changed in the dialog.
  DBEdit2->SetReadOnly(true);
  Label30 = Rotulo(this, "Label30", "", 366, 113, 224);
  Rotulo(this, "lbEspecie", "Espécie", 12, 138);
  DBEdit12 = edit("DBEdit12", 12, 156, 50);
  B_Especie = pesquisa("B_Especie", 64, 156);
  DBTextEspecie = texto("DBTextEspecie", 92, 159, 200);
  Rotulo(this, "lbAgente", "Agente", 300, 138);
  DBEdit16 = edit("DBEdit16", 300, 156, 50);
  b_representante = pesquisa("b_representante", 352, 156);
  DBTextAgente = texto("DBTextAgente", 380, 159, 210);
  Label4 = Rotulo(this, "Label4", "Empenho", 12, 184);
  DBEdit3 = edit("DBEdit3", 12, 202, 50);
  b_empenho = pesquisa("b_empenho", 64, 202);
  DBTextEmpenho = texto("DBTextEmpenho", 92, 205, 200);
  Rotulo(this, "lbEspecieCobranca", "Espécie Cobrança", 300, 184, 120);
  DBEdit8 = edit("DBEdit8", 300, 202, 50);
  b_Especie_Cobranca = pesquisa("b_Especie_Cobranca", 352, 202);
  DBTextEspecieCobranca = texto("DBTextEspecieCobranca", 380, 205, 210);
  Rotulo(this, "lbBanco", "Banco", 12, 230);
  DBEdit27 = edit("DBEdit27", 12, 248, 50);
  b_banco = pesquisa("b_banco", 64, 248);
  Label36 = Rotulo(this, "Label36", "", 92, 251, 200);
  Rotulo(this, "lbMoeda", "Moeda", 300, 230);
  DBEdit13 = edit("DBEdit13", 300, 248, 50);
  b_indice = pesquisa("b_indice", 352, 248);
  DBTextIndice = texto("DBTextIndice", 380, 251, 210);
  Rotulo(this, "lbEmissao", "Emissão", 12, 276);
  DezeziDBDateTimeEdit1 = new ui::DBDateEdit(this, "DezeziDBDateTimeEdit1");
  DezeziDBDateTimeEdit1->SetBounds(12, 294, 110, 22);
  Rotulo(this, "lbVencimentoOriginal", "Vencimento Original", 130, 276, 130);
  DezeziDBDateTimeEdit2 = new ui::DBDateEdit(this, "DezeziDBDateTimeEdit2");
  DezeziDBDateTimeEdit2->SetBounds(130, 294, 110, 22);
  Rotulo(this, "lbVencimento", "Vencimento", 262, 276);
  DezeziDBDateTimeEdit3 = new ui::DBDateEdit(this, "DezeziDBDateTimeEdit3");
  DezeziDBDateTimeEdit3->SetBounds(262, 294, 110, 22);
  Rotulo(this, "lbValor", "Valor", 12, 322);
  DBEdit4 = edit("DBEdit4", 12, 340, 100);
  Rotulo(this, "lbMulta", "Multa", 120, 322);
  DBEdit5 = edit("DBEdit5", 120, 340, 70);
  Rotulo(this, "lbMora", "Mora Diária", 198, 322);
  DBEdit6 = edit("DBEdit6", 198, 340, 80);
  Rotulo(this, "lbDesconto", "Desconto", 286, 322);
  DBEdit7 = edit("DBEdit7", 286, 340, 70);
  Rotulo(this, "lbObservacao", "Observação", 12, 368);
  DBMemo1 = new ui::DBMemo(this, "DBMemo1");
  DBMemo1->SetBounds(12, 386, 576, 60);
  // While a title is being added, leaving the original due date copies it to the due date, which
  // can then be altered on its own. A title opened for modification keeps the due date it has.
  DezeziDBDateTimeEdit2->OnExit = [this](ui::Component*) {
    if (!MainTable || MainTable->State() != db::DataSetState::Insert) return;
    MainTable->FieldByName("DATA_VENCIMENTO").SetValue(MainTable->FieldByName("DATA_VENCIMENTO_ORIGINAL").Value());
  };
  // Leaving a code shows what it names (the names are columns of the new title's row).
  struct Saida {
    // Describes one code edit and where its name is found: tabela is searched for the row whose
    // chave equals the code, and coluna is read from it.
    ui::DBEdit* edit;
    const char* campo;
    const char* descricao;  // the row's name column, or null for a label
    const char* tabela;
    const char* coluna;
    const char* chave;
    // Used for the title's company and the bank, for which the destination query has no name
    // column; null for the other edits.
    ui::Label* rotulo;
  };
  const Saida saidas[] = {
      {DBEdit11, "CODIGO_EMPRESA_LOCAL", "RAZAO_SOCIAL_EMPRESA_ORIGEM", "TALVO_FIS.EMPRESA", "RAZAO_SOCIAL",
       "CODIGO_EMPRESA", nullptr},
      {DBEdit30, "CODIGO_EMPRESA", nullptr, "TALVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", Label42},
      {DBEdit12, "CODIGO_ESPECIE", "DESCRICAO_ESPECIE_TITULO", "TALVO_FIN.ESPECIE_TITULO", "DESCRICAO",
       "CODIGO_ESPECIE", nullptr},
      {DBEdit16, "CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE", "TALVO_FIN.REPRESENTANTE", "RAZAO_SOCIAL",
       "CODIGO_REPRESENTANTE", nullptr},
      {DBEdit3, "CODIGO_EMPENHO", "DESCRICAO_EMPENHO", "TALVO_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", nullptr},
      {DBEdit8, "ID_ESPECIE_COBRANCA", "DESCRICAO_ESPECIE_COBRANCA", "TALVO_FIN.ESPECIE_COBRANCA", "DESCRICAO",
       "ID_ESPECIE_COBRANCA", nullptr},
      {DBEdit27, "CODIGO_BANCO", nullptr, "TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO", Label36},
      {DBEdit13, "CODIGO_INDICE", "DESCRICAO_INDICE", "TALVO_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", nullptr},
  };
  for (const Saida& k : saidas)
    k.edit->OnExit = [this, k](ui::Component*) {
      // Each handler holds its own copy of k, because the table is local to the constructor and is
      // gone by the time the user leaves an edit.
      if (!MainTable || !MainTable->Active()) return;
      // A cleared code skips the lookup and blanks the name, so that the previous one does not
      // remain on screen.
      const db::Value codigo = MainTable->FieldByName(k.campo).Value();
      const db::Value nome = codigo.IsNull() ? db::Value() : BuscaCampo(k.tabela, k.coluna, k.chave, codigo);
      if (k.rotulo) k.rotulo->SetCaption(nome.IsNull() ? std::string() : nome.AsString());
      // A dataset in browse state does not accept field changes. Labels are refreshed in that
      // state too, but the name column is written only during an insert or edit.
      if (k.descricao && MainTable->State() != db::DataSetState::Browse)
        MainTable->FieldByName(k.descricao).SetValue(nome);
    };
  // Each look-up stores its choice in the field and runs the edit's exit; F3 in the edit runs it.
  const std::string empresas =
      "SELECT /*PRG #8004*/ EMPRESA.RAZAO_SOCIAL \"Empresa\", EMPRESA.CODIGO_EMPRESA \"Código\""
      "  FROM TALVO_FIS.EMPRESA EMPRESA WHERE TALVO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1"
      "   AND UPPER(EMPRESA.RAZAO_SOCIAL) LIKE :wordsearch ORDER BY EMPRESA.RAZAO_SOCIAL";
  // Describes one lookup. resultado is the position, counted from 1, of the query column holding
  // the code, and palavra is true where the query has a :wordsearch parameter. sql is a function
  // because the budget item query depends on a setting that is read only when the dialog is shown.
  struct Pesquisa {
    ui::SpeedButton* botao;
    ui::DBEdit* edit;
    const char* campo;
    std::function<std::string()> sql;
    int resultado;
    bool palavra;
  };
  // The code is the second column in each query except the one for the charge species, which lists
  // it first. A query whose columns are reordered needs its position changed here too.
  const Pesquisa pesquisas[] = {
      {b_Local, DBEdit11, "CODIGO_EMPRESA_LOCAL", [empresas] { return empresas; }, 2, true},
      {b_empresa, DBEdit30, "CODIGO_EMPRESA", [empresas] { return empresas; }, 2, true},
      {B_Especie, DBEdit12, "CODIGO_ESPECIE",
       [] {
         return std::string("SELECT /*PRG #8004*/ DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\""
                            "  FROM TALVO_FIN.ESPECIE_TITULO ORDER BY DESCRICAO");
       },
       2, false},
      {b_representante, DBEdit16, "CODIGO_REPRESENTANTE",
       [] {
         return std::string("SELECT /*PRG #8004*/ RAZAO_SOCIAL \"Razão Social\", CODIGO_REPRESENTANTE \"Código\""
                            "  FROM TALVO_FIN.REPRESENTANTE WHERE UPPER(RAZAO_SOCIAL) LIKE :wordsearch"
                            " ORDER BY RAZAO_SOCIAL");
       },
       2, true},
      {b_empenho, DBEdit3, "CODIGO_EMPENHO", [this] { return SqlPesquisaEmpenho(); }, 2, true},
      {b_Especie_Cobranca, DBEdit8, "ID_ESPECIE_COBRANCA",
       [] {
         return std::string("SELECT /*PRG #8004*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\""
                            "  FROM TALVO_FIN.ESPECIE_COBRANCA WHERE UPPER(DESCRICAO) LIKE :wordsearch"
                            " ORDER BY ID_ESPECIE_COBRANCA");
       },
       1, true},
      {b_banco, DBEdit27, "CODIGO_BANCO",
       [] {
         return std::string("SELECT /*PRG #8004*/ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TALVO_FIN.BANCO"
                            " WHERE UPPER(NOME) LIKE :wordsearch ORDER BY NOME");
       },
       2, true},
      {b_indice, DBEdit13, "CODIGO_INDICE",
       [] {
         return std::string("SELECT /*PRG #8004*/ DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\""
                            "  FROM TALVO_FIN.INDICE ORDER BY DESCRICAO");
       },
       2, false},
  };
  for (const Pesquisa& k : pesquisas) {
    k.botao->OnClick = [this, k](ui::Component*) {
      ui::Dispatch(this, [this, k] {
        // Does nothing without the shared search form, with the button disabled, or while the row
        // is in browse state and could not take the choice.
        if (!F_PesquisaGlobal || !k.botao->Enabled() || !MainTable ||
            MainTable->State() == db::DataSetState::Browse)
          return;
        F_PesquisaGlobal->Query.Close();
        F_PesquisaGlobal->Query.SQL().SetText(k.sql());
        // Only the budget item query can contain this parameter, and only under the unified chart
        // of accounts. It takes the company now on the row, so changing the company changes which
        // accounts are offered.
        if (F_PesquisaGlobal->Query.Params().FindParam("empresa"))
          F_PesquisaGlobal->Query.ParamByName("empresa").SetValue(MainTable->FieldByName("CODIGO_EMPRESA").Value());
        F_PesquisaGlobal->ResultField = k.resultado;
        F_PesquisaGlobal->WordSearch = k.palavra;
        const db::Value codigo = F_PesquisaGlobal->Open();
        // No choice was made: the field keeps its value and the exit handler is not run.
        if (codigo.IsNull()) return;
        // The charge species, the one lookup with position 1, is stored as a number; the other
        // codes are stored as the search returned them.
        MainTable->FieldByName(k.campo).SetValue(k.resultado == 1 ? db::Value(codigo.AsFloat()) : codigo);
        // Setting the field from code does not leave the edit, so its exit handler is called here
        // to bring in the matching name.
        if (k.edit->OnExit) k.edit->OnExit(k.edit);
      });
    };
    k.edit->OnKeyDown = [k](ui::Component*, int& key, int) {
      // Goes through the button's own click, so keyboard and mouse share the same checks.
      if (key == Qt::Key_F3 && k.botao->Enabled()) k.botao->Click();
    };
  }
  OnShow = ui::Handler(this, &TF_Recebimento_Titulo_Conversao_Detalhe::FormShow);
}

// Budget items of revenue or non-operating groups; with the unified chart of
// accounts only those that are a leaf account of the title's company or its branches.
std::string TF_Recebimento_Titulo_Conversao_Detalhe::SqlPesquisaEmpenho() const {
  std::string sql =
      "SELECT /*PRG #8004*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\""
      "  FROM TALVO_GER.EMPENHO E JOIN TALVO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
      " WHERE G.TIPO IN ('R', 'I') AND UPPER(E.DESCRICAO) LIKE :wordsearch";
  // Narrows the list to items that have an account without children, in the title's company or in
  // a company that lists it as a branch. This is the same account condition as in AntesDeGravar,
  // and the two should change together.
  if (plano_contas_unificado == 1)
    sql += "   AND EXISTS (SELECT 1 FROM TALVO_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = TO_CHAR(E.CODIGO_EMPENHO)"
           "                  AND (CC.CODIGO_EMPRESA = :empresa OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA"
           "                       FROM TALVO_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :empresa))"
           "                  AND TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0)";
  // The ordering is appended last because the optional condition above still belongs to the WHERE
  // clause.
  return sql + " ORDER BY E.CODIGO_EMPENHO";
}

void TF_Recebimento_Titulo_Conversao_Detalhe::FormShow(ui::Component* sender) {
  // The data source is pointed at the dataset before the links below are made, since they all go
  // through it.
  DS.SetDataSet(MainTable);
  const std::pair<ui::Control*, const char*> ligacoes[] = {
      {DBEdit11, "CODIGO_EMPRESA_LOCAL"}, {DBEdit30, "CODIGO_EMPRESA"}, {DBTextChave, "SEQUENCIAL_TITULO_RECEBER"},
      {DBEdit1, "NUMERO_TITULO"}, {DBEdit12, "CODIGO_ESPECIE"}, {DBTextEspecie, "DESCRICAO_ESPECIE_TITULO"},
      {DBEdit2, "CODIGO_CLIENTE"}, {DBEdit3, "CODIGO_EMPENHO"}, {DBTextEmpenho, "DESCRICAO_EMPENHO"},
      {DBEdit16, "CODIGO_REPRESENTANTE"}, {DBEdit8, "ID_ESPECIE_COBRANCA"}, {DBEdit13, "CODIGO_INDICE"},
      {DBTextLocal, "RAZAO_SOCIAL_EMPRESA_ORIGEM"}, {DBTextAgente, "RAZAO_SOCIAL_REPRESENTANTE"},
      {DBTextEspecieCobranca, "DESCRICAO_ESPECIE_COBRANCA"}, {DBTextIndice, "DESCRICAO_INDICE"},
      {DBEdit27, "CODIGO_BANCO"},
      {DezeziDBDateTimeEdit1, "DATA_EMISSAO"}, {DezeziDBDateTimeEdit2, "DATA_VENCIMENTO_ORIGINAL"},
      {DezeziDBDateTimeEdit3, "DATA_VENCIMENTO"}, {DBEdit4, "VALOR"}, {DBEdit5, "MULTA"}, {DBEdit6, "MORA_DIARIA"},
      {DBEdit7, "DESCONTO"}, {DBMemo1, "OBSERVACAO"}};
  // The table mixes four kinds of control, so the concrete type is looked up before the link is
  // set. A control of another kind would be skipped silently and stay unbound.
  for (const auto& [c, campo] : ligacoes) {
    auto link = ui::BindField(&DS, campo);
    if (auto* e = dynamic_cast<ui::DBEdit*>(c)) e->SetField(link);
    else if (auto* t = dynamic_cast<ui::DBText*>(c)) t->SetField(link);
    else if (auto* d = dynamic_cast<ui::DBDateEdit*>(c)) d->SetField(link);
    else if (auto* m = dynamic_cast<ui::DBMemo*>(c)) m->SetField(link);
  }
  // Set before the inherited FormShow runs, so that the first field is already known to it.
  FirstTabField = DBEdit11;
  TF_DetailGrid2::FormShow(sender);
  // The client name is fetched directly because DBEdit2 has no exit handler that could fill its
  // label.
  Label30->SetCaption(BuscaCampo("TALVO_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE",
                                 MainTable->FieldByName("CODIGO_CLIENTE").Value())
                          .AsString());
  // Read each time the dialog is shown, with a missing setting counting as 0. SqlPesquisaEmpenho
  // and AntesDeGravar both work from the value stored here.
  const db::Value u = LeConfiguracao("plano_contas_unificado");
  plano_contas_unificado = u.IsNull() ? 0 : static_cast<int>(u.AsFloat());
  Label4->SetCaption(plano_contas_unificado != 0 ? "Conta Contábil" : "Empenho");
  // The labels of the company and the bank follow the row shown.
  for (ui::DBEdit* e : {DBEdit30, DBEdit27})
    if (e->OnExit) e->OnExit(e);
}

// Saves the title in three steps: Post puts it in the cache after AntesDeGravar accepts it,
// ApplyUpdates sends it to the database, and CommitUpdates clears the cache's record of the
// change.
void TF_Recebimento_Titulo_Conversao_Detalhe::Grava() {
  // Comes before the Post because the exit handlers write names and the due date into the row,
  // which must still be in insert or edit state.
  ExecutaOnExit(*this, true);
  // Written in the conversion's transaction; OK commits it, Cancel rolls it back.
  MainTable->Post();
  try {
    MainTable->ApplyUpdates();
  } catch (...) {
    // If the database refuses the row, Altera is called and the error is passed on, so
    // CommitUpdates is skipped and the change stays pending. A refusal by AntesDeGravar happens in
    // the Post, outside this block.
    Altera();
    throw;
  }
  // Marks the cached change as sent, so that saving the next title does not send this one again.
  // It does not commit the database transaction.
  MainTable->CommitUpdates();
}
