/*
 * Links clients to the agent open in the agent screen: in bulk by sales region, sector, another
 * agent or all, or a single client by code. The chosen option enables its code box; leaving the
 * box checks the code against the agent's regions, and the search button fills the same box and
 * runs the same check. OK turns option and code into a client list through ClientesParaAgente and
 * inserts one link per client in a single transaction. The searches, the check and OK take the
 * agent from the global F_Entidade2_Representante, so that screen must exist while the dialog is
 * in use.
 */
#include "registry/roles/U_Entidade2_Representante_Adiciona_Cliente.h"

#include <QApplication>
#include <QPalette>

#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "registry/roles/U_Entidade2_Representante.h"

namespace {

const char* const kPRG = "/* PRG #4379 */";

// The agent's sales regions (a link counts with a positive key).
const char* const kRegioesAgente =
    "SELECT RR.SEQUENCIAL_REGIAO_VENDA FROM TALVO_FIN.REGIAO_REPRESENTANTE RR"
    " WHERE RR.SEQUENCIAL_REGIAO_REPRESENTANT > 0 AND RR.CODIGO_REPRESENTANTE = :AGENTE";

}  // namespace

std::vector<db::Value> registro::ClientesParaAgente(db::Connection& c, const db::Value& agente, OpcaoCliente opcao,
                                                    const db::Value& valor) {
  // :AGENTE stands twice in the text, in the region list and in the NOT EXISTS, and one parameter
  // entry serves both. In the block test added below, a client without history counts as 'D' and
  // passes; without the NVL the comparison with null would drop it.
  std::string sql = std::string("SELECT ") + kPRG +
                    " C.CODIGO_CLIENTE FROM TALVO_FIN.CLIENTE C JOIN TALVO_FIN.REGIAO_VENDA RV"
                    " ON RV.SEQUENCIAL_REGIAO_VENDA = C.SEQUENCIAL_REGIAO_VENDA"
                    " WHERE C.SEQUENCIAL_REGIAO_VENDA IN (" + std::string(kRegioesAgente) + ")"
                    " AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.CLIENTE_REPRESENTANTE CR"
                    " WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND CR.CODIGO_REPRESENTANTE = :AGENTE)";
  // The bulk options skip a client whose latest block-history entry is a block; the one client
  // chosen by hand is linked whatever its block state.
  if (opcao != OpcaoCliente::Cliente)
    sql += " AND NVL((SELECT H.TIPO FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE H"
           " WHERE H.ID_HISTORICO_BLOQUEIO = (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO)"
           " FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE H2 WHERE H2.CODIGO_CLIENTE = C.CODIGO_CLIENTE)), 'D') <> 'B'";
  db::Params p = {{"AGENTE", agente}};
  switch (opcao) {
    case OpcaoCliente::Regiao:
      sql += " AND C.SEQUENCIAL_REGIAO_VENDA = :VALOR";
      break;
    case OpcaoCliente::Setor:
      sql += " AND RV.SEQUENCIAL_SETOR_VENDA = :VALOR";
      break;
    // The other agent's clients are still held to this agent's regions. If that agent has clients
    // 10, 11 and 12, where 10 is already linked here and 12 lies outside the regions, only 11
    // comes back.
    case OpcaoCliente::Agente:
      sql += " AND EXISTS (SELECT 1 FROM TALVO_FIN.CLIENTE_REPRESENTANTE CO WHERE CO.CODIGO_CLIENTE = C.CODIGO_CLIENTE"
             " AND CO.CODIGO_REPRESENTANTE = :VALOR)";
      break;
    case OpcaoCliente::Cliente:
      sql += " AND C.CODIGO_CLIENTE = :VALOR";
      break;
    case OpcaoCliente::Todos: break;
  }
  if (opcao != OpcaoCliente::Todos) p.push_back({"VALOR", valor});
  sql += " ORDER BY C.CODIGO_CLIENTE";
  auto q = c.Prepare(sql);
  for (const auto& x : p) q.Bind(x.name, x.value);
  // The codes are gathered in full before the caller inserts into CLIENTE_REPRESENTANTE, a table
  // this query itself reads.
  std::vector<db::Value> codigos;
  while (q.Step()) codigos.push_back(q.Column(0));
  return codigos;
}

TF_Entidade2_Representante_Adiciona_Cliente::TF_Entidade2_Representante_Adiciona_Cliente(ui::Component* owner)
    : TDetail_Form(owner, "F_Entidade2_Representante_Adiciona_Cliente") {
  SetCaption("Adiciona Cliente");
  SetClientSize(460, 240);
  B_OK->SetCaption("&OK");
  B_Sair->SetCaption("&Cancela");
  auto* p = new ui::Panel(this, "pnlOpcoes", this);
  p->SetAlign(ui::Align::Client);
  struct Linha {
    const char* texto;
    ui::RadioButton** rb;
    ui::NumberEdit** ed;
    ui::SpeedButton** sb;
    ui::Label** lb;
  } linhas[] = {{"Região de Venda", &RadioButton1, &NumEdit1, &sb1, &lb1},
                {"Setor de Entrega", &RadioButton2, &NumEdit2, &sb2, &lb2},
                {"Agente", &RadioButton3, &NumEdit3, &sb3, &lb3},
                {"Todos", &RadioButton4, nullptr, nullptr, nullptr},
                {"Cliente", &RadioButton5, &NumEdit4, &sb4, &lb4}};
  int y = 10, n = 1;
  for (const Linha& l : linhas) {
    *l.rb = new ui::RadioButton(this, "RadioButton" + std::to_string(n), p);
    (*l.rb)->SetCaption(l.texto);
    (*l.rb)->SetBounds(8, y, 130, 20);
    (*l.rb)->OnClick = ui::Handler(this, &TF_Entidade2_Representante_Adiciona_Cliente::OpcaoClick);
    if (l.ed) {
      // Radio buttons are numbered 1 to 5 but code boxes 1 to 4, as the fourth row has none. The
      // fifth row (n = 5) therefore gets "4": NumEdit4, sb4 and lb4 belong to RadioButton5.
      const std::string k = std::to_string(n < 4 ? n : 4);
      *l.ed = new ui::NumberEdit(this, "NumEdit" + k, p);
      (*l.ed)->SetDecimalPlaces(0);
      (*l.ed)->SetThousands(false);
      (*l.ed)->SetBounds(140, y, 80, 21);
      (*l.ed)->OnExit = ui::Handler(this, &TF_Entidade2_Representante_Adiciona_Cliente::EditExit);
      *l.sb = new ui::SpeedButton(this, "sb" + k, p);
      (*l.sb)->SetCaption("...");
      (*l.sb)->SetBounds(222, y, 22, 21);
      (*l.sb)->OnClick = ui::Handler(this, &TF_Entidade2_Representante_Adiciona_Cliente::PesquisaClick);
      // The key handler keeps a copy of the button pointer, because `l` and `linhas` are gone once
      // the constructor returns.
      ui::SpeedButton* b = *l.sb;
      (*l.ed)->OnKeyDown = [b](ui::Component*, int& key, int) {
        if (key == Qt::Key_F3 && b->Enabled()) b->Click();
      };
      *l.lb = new ui::Label(this, "lb" + k, p, "-", {250, y + 3, 200, 14});
    }
    // The rows stand at y = 10, 40, 70, 100 and 130; the loop ends with y = 160, which puts the
    // progress bar at 164.
    y += 30;
    ++n;
  }
  pbClientes = new ui::ProgressBar(this, "pbClientes", p);
  pbClientes->SetBounds(8, y + 4, 440, 16);
  pbClientes->SetVisible(false);
  B_OK->OnClick = ui::Handler(this, &TF_Entidade2_Representante_Adiciona_Cliente::B_OKClick);
  RadioButton4->SetChecked(true);
  // The handler set by the base form is kept and run first. Resetting the boxes at each show means
  // a code from an earlier use is not left behind, while the chosen option stays.
  auto mostraBase = OnShow;
  OnShow = [this, mostraBase](ui::Component* s) {
    if (mostraBase) mostraBase(s);
    OpcaoClick(nullptr);
  };
}

// Gives the position shared by a code box and its search button: 0 region, 1 sector, 2 agent, 3
// client, and -1 for another component. The arrays, statements and messages in the handlers below
// follow this order and must change together.
int TF_Entidade2_Representante_Adiciona_Cliente::Indice(ui::Component* c) const {
  const ui::Component* edits[] = {NumEdit1, NumEdit2, NumEdit3, NumEdit4};
  const ui::Component* botoes[] = {sb1, sb2, sb3, sb4};
  for (int i = 0; i < 4; ++i)
    if (c == edits[i] || c == botoes[i]) return i;
  return -1;
}

void TF_Entidade2_Representante_Adiciona_Cliente::OpcaoClick(ui::Component*) {
  ui::NumberEdit* edits[] = {NumEdit1, NumEdit2, NumEdit3, NumEdit4};
  ui::SpeedButton* botoes[] = {sb1, sb2, sb3, sb4};
  ui::Label* rotulos[] = {lb1, lb2, lb3, lb4};
  // The last entry is RadioButton5, the client option, to match NumEdit4; RadioButton4 has no box
  // to switch.
  ui::RadioButton* opcoes[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton5};
  for (int i = 0; i < 4; ++i) {
    const bool liga = opcoes[i]->Checked();
    // A change of option clears the codes as well, so a box enabled later starts empty and its
    // code is checked anew.
    edits[i]->SetValue(0);
    edits[i]->SetEnabled(liga);
    edits[i]->SetColor(liga ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button));
    botoes[i]->SetEnabled(liga);
    rotulos[i]->SetCaption("-");
  }
}

void TF_Entidade2_Representante_Adiciona_Cliente::PesquisaClick(ui::Component* sender) {
  const int i = Indice(sender);
  ui::NumberEdit* edits[] = {NumEdit1, NumEdit2, NumEdit3, NumEdit4};
  const db::Params agente = {{"AGENTE", F_Entidade2_Representante->CodigoAgente()}};
  db::Value v;
  switch (i) {
    case 0:
      v = registro::PesquisaAgente5(std::string("SELECT ") + kPRG +
                                        " RV.SEQUENCIAL_REGIAO_VENDA \"Código\", RV.NOME \"Descrição\" FROM TALVO_FIN.REGIAO_VENDA RV"
                                        " WHERE RV.SEQUENCIAL_REGIAO_VENDA IN (" + kRegioesAgente + ")",
                                    1, 2, 3, agente);
      break;
    // DISTINCT is needed because the join gives one row per region: a sector with three of the
    // agent's regions would otherwise be listed three times.
    case 1:
      v = registro::PesquisaAgente5(std::string("SELECT DISTINCT ") + kPRG +
                                        " S.SEQUENCIAL_SETOR_VENDA \"Código\", S.NOME \"Descrição\" FROM TALVO_FIN.SETOR_VENDA S"
                                        " JOIN TALVO_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_SETOR_VENDA = S.SEQUENCIAL_SETOR_VENDA"
                                        " WHERE RV.SEQUENCIAL_REGIAO_VENDA IN (" + kRegioesAgente + ")",
                                    1, 2, 3, agente);
      break;
    // The agent itself is left out, and only agents sharing at least one of its regions are
    // offered.
    case 2:
      v = registro::PesquisaAgente5(std::string("SELECT DISTINCT ") + kPRG +
                                        " R.CODIGO_REPRESENTANTE \"Código\", R.RAZAO_SOCIAL \"Razão Social\""
                                        " FROM TALVO_FIN.REPRESENTANTE R JOIN TALVO_FIN.REGIAO_REPRESENTANTE RR"
                                        " ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE"
                                        " WHERE R.CODIGO_REPRESENTANTE <> :AGENTE AND RR.SEQUENCIAL_REGIAO_VENDA IN (" +
                                        kRegioesAgente + ")",
                                    1, 2, 1, agente);
      break;
    case 3:
      v = registro::PesquisaAgente5(std::string("SELECT ") + kPRG +
                                        " C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Razão Social\", C.CGC \"CNPJ/CPF\""
                                        " FROM TALVO_FIN.CLIENTE C WHERE C.SEQUENCIAL_REGIAO_VENDA IN (" + kRegioesAgente +
                                        ") AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.CLIENTE_REPRESENTANTE CR"
                                        " WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND CR.CODIGO_REPRESENTANTE = :AGENTE)",
                                    1, 2, 1, agente);
      break;
    // Also catches the -1 of an unknown sender before it could be used as an array index.
    default: return;
  }
  if (v.IsNull()) return;
  edits[i]->SetValue(v.AsFloat());
  // Filling the box from code does not trigger its exit event, so the check runs here and puts the
  // name in the label.
  EditExit(edits[i]);
}

void TF_Entidade2_Representante_Adiciona_Cliente::EditExit(ui::Component* sender) {
  const int i = Indice(sender);
  if (i < 0) return;
  ui::NumberEdit* edits[] = {NumEdit1, NumEdit2, NumEdit3, NumEdit4};
  ui::Label* rotulos[] = {lb1, lb2, lb3, lb4};
  const double valor = edits[i]->Value();
  // Zero counts as not filled in: the box can be left without a message, and B_OKClick asks for
  // the code if its option is the one chosen.
  if (valor == 0) {
    edits[i]->SetValue(0);
    return;
  }
  db::Connection& s = DataModule_Library->Database1.Session();
  const db::Params p = {{"AGENTE", F_Entidade2_Representante->CodigoAgente()}, {"VALOR", db::Value(valor)}};
  // Each text stops inside an open parenthesis that the agent's region list completes. MAX in the
  // agent test folds the rows of several shared regions into one name and still gives null when
  // there is no match. The client test does not look at existing links; a client already linked is
  // refused on OK.
  static const char* const testes[] = {
      "SELECT RV.NOME FROM TALVO_FIN.REGIAO_VENDA RV WHERE RV.SEQUENCIAL_REGIAO_VENDA = :VALOR"
      " AND RV.SEQUENCIAL_REGIAO_VENDA IN (",
      "SELECT S.NOME FROM TALVO_FIN.SETOR_VENDA S WHERE S.SEQUENCIAL_SETOR_VENDA = :VALOR AND EXISTS (SELECT 1"
      " FROM TALVO_FIN.REGIAO_VENDA RV WHERE RV.SEQUENCIAL_SETOR_VENDA = S.SEQUENCIAL_SETOR_VENDA"
      " AND RV.SEQUENCIAL_REGIAO_VENDA IN (",
      "SELECT MAX(R.RAZAO_SOCIAL) FROM TALVO_FIN.REPRESENTANTE R JOIN TALVO_FIN.REGIAO_REPRESENTANTE RR"
      " ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND RR.SEQUENCIAL_REGIAO_REPRESENTANT > 0"
      " WHERE R.CODIGO_REPRESENTANTE = :VALOR AND R.CODIGO_REPRESENTANTE <> :AGENTE AND RR.SEQUENCIAL_REGIAO_VENDA IN (",
      "SELECT C.RAZAO_SOCIAL FROM TALVO_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :VALOR AND C.SEQUENCIAL_REGIAO_VENDA IN ("};
  static const char* const mensagens[] = {"Região de Venda Inválida!", "Setor de Entrega Inválido!", "Representante Inválido!",
                                          "Cliente Inválido!"};
  // The sector test has its region list inside an EXISTS, so index 1 needs a second closing
  // parenthesis.
  std::string sql = std::string(testes[i]) + kRegioesAgente + ")" + (i == 1 ? ")" : "");
  const db::Value nome = s.QueryValue(sql, p);
  if (nome.IsNull()) {
    ui::MessageDlg(mensagens[i], ui::mtInformation, ui::mbOK);
    if (edits[i]->CanFocus()) edits[i]->SetFocus();
    ui::Abort();
  }
  rotulos[i]->SetCaption(nome.AsString());
}

void TF_Entidade2_Representante_Adiciona_Cliente::B_OKClick(ui::Component*) {
  // Counts the links of this run; cleared first so that a refusal further down leaves it at 0.
  incluidos_ = 0;
  struct Teste {
    ui::RadioButton* rb;
    ui::NumberEdit* ed;
    const char* mensagem;
  } testes[] = {{RadioButton5, NumEdit4, "Cliente não Informado!"},
                {RadioButton1, NumEdit1, "Região de Venda não Informada!"},
                {RadioButton2, NumEdit2, "Setor de Entrega não Informado!"},
                {RadioButton3, NumEdit3, "Agente não Informado!"}};
  for (const Teste& t : testes)
    if (t.rb->Checked() && t.ed->Value() == 0) {
      ui::MessageDlg(t.mensagem, ui::mtInformation, ui::mbOK);
      return;
    }
  using registro::OpcaoCliente;
  OpcaoCliente opcao = OpcaoCliente::Todos;
  double valor = 0;
  if (RadioButton1->Checked()) opcao = OpcaoCliente::Regiao, valor = NumEdit1->Value();
  if (RadioButton2->Checked()) opcao = OpcaoCliente::Setor, valor = NumEdit2->Value();
  if (RadioButton3->Checked()) opcao = OpcaoCliente::Agente, valor = NumEdit3->Value();
  if (RadioButton5->Checked()) opcao = OpcaoCliente::Cliente, valor = NumEdit4->Value();
  db::Database& b = DataModule_Library->Database1;
  db::Connection& s = b.Session();
  const db::Value agente = F_Entidade2_Representante->CodigoAgente();
  // For a bulk option an empty list is no error: the loop below inserts nothing and the dialog
  // closes with mrOk.
  const std::vector<db::Value> clientes = registro::ClientesParaAgente(s, agente, opcao, db::Value(valor));
  // The one client chosen is refused when it is already linked (a second link of one client) or
  // outside the agent's regions.
  if (opcao == OpcaoCliente::Cliente && clientes.empty()) {
    ui::MessageDlg("Cliente já vinculado ao agente ou fora das regiões de venda do agente!", ui::mtInformation,
                   ui::mbOK);
    return;
  }
  ui::WaitCursor espera;
  pbClientes->SetMax(static_cast<int>(clientes.size()));
  pbClientes->SetPosition(0);
  // The bar is of use only for several clients; with one or none it stays hidden.
  pbClientes->SetVisible(clientes.size() > 1);
  const std::string insere = std::string("INSERT ") + kPRG +
                             " INTO TALVO_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE,"
                             " CODIGO_REPRESENTANTE) VALUES (TALVO_FIN.SQ_CLIENTE_REPRESENTANTE.NEXTVAL, :CLIENTE, :AGENTE)";
  // What the agent and entity screens saved before is committed first (as the sales side reads the
  // links at once); then the links go in one transaction of their own: all of them or, on a
  // failure, none, and nothing saved before is lost.
  if (b.InTransaction()) b.Commit();
  // Started outside the try, so a failure to start does not enter the rollback branch.
  b.StartTransaction();
  try {
    for (const db::Value& cliente : clientes) {
      s.ExecuteWith(insere, {{"CLIENTE", cliente}, {"AGENTE", agente}});
      ++incluidos_;
      pbClientes->StepIt();
      // The loop keeps the event loop from running, so the bar is painted directly, and only at
      // multiples of 200 to keep the cost low.
      if (pbClientes->Position() % 200 == 0) pbClientes->repaint();
    }
    b.Commit();
  } catch (...) {
    // The transaction may already be over when the commit itself failed, hence the test before the
    // rollback.
    if (b.InTransaction()) b.Rollback();
    // The counter rose with each insert, but after the rollback none of those links remain.
    incluidos_ = 0;
    F_Entidade2_Representante->AbreClientes();
    // The error goes on to the caller once the client list is reloaded; the closing lines are not
    // reached, so the dialog stays open.
    throw;
  }
  // Reloaded after the commit, so the agent screen lists the new links by the time the dialog
  // closes.
  F_Entidade2_Representante->AbreClientes();
  SetModalResult(ui::mrOk);
  Close();
}
