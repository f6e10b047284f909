// TF_Entidade2_Cliente, tabs "Rede" (head office and branches by the
// head-office CNPJ), "Dependentes" (edited in their dialog), "Contatos"
// (typed in the grid, stored row by row) and "Propriedades Rurais" (the
// entity's rural properties, edited in the property dialog).
#include <QKeyEvent>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "registry/ClienteTela.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Cliente_Dependente.h"
#include "registry/U_PropriedadeRuralDetalhe.h"

using namespace cliente_tela;

namespace {
// The property columns the dialog writes (the list reads them all).
const char* const kColunasPropriedade[] = {
    "ID_ENTIDADE",          "CODIGO_PROPRIEDADE_RURAL", "NOME",           "CIDADE",           "FONE",
    "ENDERECO",             "UF",                       "CEP",            "COMPLEMENTO",      "CELULAR",
    "INSCRICAO_ESTADUAL",   "CARTORIO",                 "CIDADE_CARTORIO", "UF_CARTORIO",     "FONE_CARTORIO",
    "AREA_TOTAL",           "UNIDADE_AREA",             "AREA_PROPRIA",   "AREA_ARRENDADA",   "PRODUTOS_USADOS",
    "COORDENADA_GEO_REFERENCIADA", "PRODUTIVIDADE",     "UNIDADE_PRODUTIVIDADE", "AGRONOMO",  "FONE_AGRONOMO",
    "CELULAR_AGRONOMO",     "CONTATO_AGRONOMO",         "RESPONSAVEL_TECNICO", "FONE_RESPONSAVEL_TECNICO",
    "ADMINISTRADOR",        "FONE_ADMINISTRADOR",       "COMPRADOR",      "FONE_COMPRADOR",   "PLANTIO_DIRETO",
    "NIVEL_TECNOLOGICO",    "AGRICULTURA_PRECISAO",     "POSSUI_AGRICULTURA_PRECISAO", "NOME_GRUPO", "TIPO_POSSE",
    "ID_POSTO_COLETA"};

// Judges the field by its text form, so a date column and a name column go through the same blank
// test. Both contact rules, the one before an insert and the one before a post, rest on it.
bool Preenchido(const db::DataSet& ds, const char* campo) { return !EmBranco(ds.FieldByName(campo).AsString()); }
}  // namespace

// Works in two passes: first the SQL, the update statements and the row events of the queries,
// then the controls of the four tabs. Nothing is opened here, so the events are already in place
// when a list is first read. Q_Dependentes is not set up here; it is only shown and handed to its
// dialog.
void TF_Entidade2_Cliente::CriaRelacoes() {
  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&qryMatriz, &qryFilial, &qryContatoCliente, &Q_Propriedade}) q->SetDatabase(base);
  // Found by the CNPJ and not by an entity key, since CGC_MATRIZ holds a document number. With a
  // null :matriz the comparison is not true for any row, and the head-office texts stay blank.
  qryMatriz.SQL().SetText(
      "SELECT /*PRG#4358*/ C.CGC, E.NOME FROM TALVO_FIN.CLIENTE C JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
      " WHERE C.CGC = :matriz");
  // The head office itself is no branch (a client whose head-office CNPJ is its own included).
  qryFilial.SQL().SetText(
      "SELECT /*PRG#4358*/ E.CPF_CNPJ, E.NOME, E.FANTASIA FROM TALVO_FIN.CLIENTE C"
      " JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
      " WHERE C.CGC_MATRIZ = :matriz AND E.CPF_CNPJ <> :matriz ORDER BY E.NOME");

  // With cached updates a Post changes only the local row. AfterPost and the delete button pass
  // the query to GravaJa right afterwards, so a finished contact does not wait in the cache for
  // the client form to be saved.
  qryContatoCliente.SetCachedUpdates(true);
  qryContatoCliente.SetUpdateObject(&updtContatoCliente);
  qryContatoCliente.SQL().SetText(
      "SELECT /*PRG#4358*/ ID_CLIENTE_CONTATO, CODIGO_CLIENTE, NOME, TELEFONE, E_MAIL, DATA_ANIVERSARIO"
      " FROM TALVO_FIN.CLIENTE_CONTATO WHERE CODIGO_CLIENTE = :CLIENTE ORDER BY ID_CLIENTE_CONTATO");
  // The key and the client code among these parameters come from AfterInsert, not from the grid,
  // which has no column for them.
  updtContatoCliente.InsertSQL.SetText(
      "INSERT INTO TALVO_FIN.CLIENTE_CONTATO (ID_CLIENTE_CONTATO, CODIGO_CLIENTE, NOME, TELEFONE, E_MAIL,"
      " DATA_ANIVERSARIO) VALUES (:ID_CLIENTE_CONTATO, :CODIGO_CLIENTE, :NOME, :TELEFONE, :E_MAIL, :DATA_ANIVERSARIO)");
  // OLD_ID_CLIENTE_CONTATO is the key as the row was read. CODIGO_CLIENTE is not in the SET list,
  // so editing a contact cannot move it to another client.
  updtContatoCliente.ModifySQL.SetText(
      "UPDATE TALVO_FIN.CLIENTE_CONTATO SET NOME = :NOME, TELEFONE = :TELEFONE, E_MAIL = :E_MAIL,"
      " DATA_ANIVERSARIO = :DATA_ANIVERSARIO WHERE ID_CLIENTE_CONTATO = :OLD_ID_CLIENTE_CONTATO");
  updtContatoCliente.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIN.CLIENTE_CONTATO WHERE ID_CLIENTE_CONTATO = :OLD_ID_CLIENTE_CONTATO");
  qryContatoCliente.BeforeInsert = [](db::DataSet& ds) {
    // No second blank row: the one being typed must have something first.
    const bool temLinha = !ds.IsEmpty() || ds.State() == db::DataSetState::Insert;
    // BeforeInsert still sees the row the cursor is on, so these fields belong to the contact
    // being left. A row with just an e-mail counts as blank, because E_MAIL is not tested; a row
    // with a phone alone lets the next one be added. In an empty list that is not inserting,
    // temLinha is false and the first contact may start.
    if (temLinha && !Preenchido(ds, "NOME") && !Preenchido(ds, "DATA_ANIVERSARIO") && !Preenchido(ds, "TELEFONE"))
      ui::Abort();
  };
  // The key is drawn when the row starts, not when it is posted, so a cancelled contact leaves a
  // gap in the sequence.
  qryContatoCliente.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_CLIENTE_CONTATO").SetAsFloat(ProximaSequencia("talvo_fin.sq_cliente_contato"));
    ds.FieldByName("CODIGO_CLIENTE").SetValue(C("CODIGO_CLIENTE").Value());
  };
  // An Abort in here stops the Post before AfterPost, so an incomplete contact does not reach the
  // database.
  qryContatoCliente.BeforePost = [this](db::DataSet& ds) { qryContatoClienteBeforePost(ds); };
  qryContatoCliente.AfterPost = [this](db::DataSet&) { GravaJa(qryContatoCliente); };

  // Units, states and the collection point are read beside the property, never
  // required: a property without them is still listed.
  Q_Propriedade.SetCachedUpdates(true);
  Q_Propriedade.SetUpdateObject(&UPD_Propriedade);
  // UNIDADE_MEDIDA and ESTADO are each joined twice, since a property has an area unit and a
  // productivity unit, a state of its own and a state of its registry office. The joined
  // descriptions are for display and are absent from kColunasPropriedade. CODIGO_POSTO_COLETA is
  // not written either, but Q_PropriedadeBeforePost turns it into the stored key.
  Q_Propriedade.SQL().SetText(
      "SELECT /*PRG#4358*/ P.ID_PROPRIEDADE_RURAL, P.ID_ENTIDADE, P.CODIGO_PROPRIEDADE_RURAL, P.NOME, P.CIDADE, P.FONE,"
      " P.ENDERECO, P.UF, P.CEP, P.COMPLEMENTO, P.CELULAR, P.INSCRICAO_ESTADUAL, P.CARTORIO, P.CIDADE_CARTORIO,"
      " P.UF_CARTORIO, P.FONE_CARTORIO, P.AREA_TOTAL, P.UNIDADE_AREA, P.AREA_PROPRIA, P.AREA_ARRENDADA,"
      " P.PRODUTOS_USADOS, P.COORDENADA_GEO_REFERENCIADA, P.PRODUTIVIDADE, P.UNIDADE_PRODUTIVIDADE, P.AGRONOMO,"
      " P.FONE_AGRONOMO, P.CELULAR_AGRONOMO, P.CONTATO_AGRONOMO, P.RESPONSAVEL_TECNICO, P.FONE_RESPONSAVEL_TECNICO,"
      " P.ADMINISTRADOR, P.FONE_ADMINISTRADOR, P.COMPRADOR, P.FONE_COMPRADOR, P.PLANTIO_DIRETO, P.NIVEL_TECNOLOGICO,"
      " P.AGRICULTURA_PRECISAO, P.POSSUI_AGRICULTURA_PRECISAO, P.NOME_GRUPO, P.TIPO_POSSE, P.ID_POSTO_COLETA,"
      " PC.CODIGO_POSTO_COLETA, PC.NOME_POSTO, UA.DESCRICAO DESC_UNIDADE_AREA, UP.DESCRICAO DESC_UNIDADE_PRODUTIVIDADE,"
      " ES.NOME DESC_ESTADO, EC.NOME DESC_ESTADO_CARTORIO"
      " FROM TALVO_AGR.PROPRIEDADE_RURAL P"
      " LEFT JOIN TALVO_MAT.UNIDADE_MEDIDA UA ON UA.CODIGO_UNIDADE_MEDIDA = P.UNIDADE_AREA"
      " LEFT JOIN TALVO_MAT.UNIDADE_MEDIDA UP ON UP.CODIGO_UNIDADE_MEDIDA = P.UNIDADE_PRODUTIVIDADE"
      " LEFT JOIN TALVO_MAT.ESTADO ES ON ES.UF = P.UF"
      " LEFT JOIN TALVO_MAT.ESTADO EC ON EC.UF = P.UF_CARTORIO"
      " LEFT JOIN TALVO_AGR.POSTO_COLETA PC ON PC.ID_POSTO_COLETA = P.ID_POSTO_COLETA"
      " WHERE P.ID_ENTIDADE = :ID_ENTIDADE ORDER BY P.CODIGO_PROPRIEDADE_RURAL");
  {
    // One column list yields the three SQL fragments, so insert and update cannot drift apart.
    // After the first two columns cols is ", ID_ENTIDADE, CODIGO_PROPRIEDADE_RURAL", vals is ",
    // :ID_ENTIDADE, :CODIGO_PROPRIEDADE_RURAL" and sets is "ID_ENTIDADE = :ID_ENTIDADE,
    // CODIGO_PROPRIEDADE_RURAL = :CODIGO_PROPRIEDADE_RURAL". The first two open with a comma
    // because the key is written before them.
    std::string cols, vals, sets;
    for (const char* c : kColunasPropriedade) {
      cols += std::string(", ") + c;
      vals += std::string(", :") + c;
      sets += std::string(sets.empty() ? "" : ", ") + c + " = :" + c;
    }
    UPD_Propriedade.InsertSQL.SetText("INSERT INTO TALVO_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL" + cols +
                                      ") VALUES (:ID_PROPRIEDADE_RURAL" + vals + ")");
    // The key stands outside the column list, so an update leaves it alone and uses it just to
    // find the row.
    UPD_Propriedade.ModifySQL.SetText("UPDATE TALVO_AGR.PROPRIEDADE_RURAL SET " + sets +
                                      " WHERE ID_PROPRIEDADE_RURAL = :OLD_ID_PROPRIEDADE_RURAL");
    UPD_Propriedade.DeleteSQL.SetText(
        "DELETE FROM TALVO_AGR.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :OLD_ID_PROPRIEDADE_RURAL");
  }
  Q_Propriedade.AfterOpen = [](db::DataSet& ds) {
    // Without the Required marks a Post is not held back by the generic empty-field check,
    // whichever column is blank. This runs at each open.
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
    // The 1 in the second part of the mask keeps the dash in the stored text, so the digits
    // 12345678 become 12345-678 in the field.
    ds.FieldByName("CEP").EditMask = "00000\\-000;1;_";
  };
  // The property dialog works on this same query, so its inserts and posts run through these two
  // events as well.
  Q_Propriedade.AfterInsert = [this](db::DataSet& ds) { Q_PropriedadeAfterInsert(ds); };
  Q_Propriedade.BeforePost = [this](db::DataSet& ds) { Q_PropriedadeBeforePost(ds); };

  // --- Rede ---
  tsRede = new ui::TabSheet(this, "tsRede", PageControl1);
  tsRede->SetCaption("Rede");
  QWidget* re = tsRede;
  Rotulo(this, re, "lbMatriz", "Matriz", 8, 12, 60);
  lbMatrizNome = Texto(this, re, "lbMatrizNome", &dsMatriz, "NOME", 70, 8, 440);
  lbMatrizCNPJ = Texto(this, re, "lbMatrizCNPJ", &dsMatriz, "CGC", 520, 8, 200);
  Rotulo(this, re, "lbFilial", "Filial(is)", 8, 40, 100);
  grdFilial = new ui::GridTableView(this, "grdFilial", re);
  grdFilial->SetBounds(8, 58, 840, 428);
  Coluna(this, grdFilial, "CPF_CNPJ", "CNPJ", 160);
  Coluna(this, grdFilial, "NOME", "Razão Social", 360);
  Coluna(this, grdFilial, "FANTASIA", "Nome de Fantasia", 280);
  grdFilial->SetDataSource(&dsFilial);
  grdFilial->SetReadOnly(true);

  // --- Dependentes ---
  tsDependentes = new ui::TabSheet(this, "tsDependentes", PageControl1);
  tsDependentes->SetCaption("Dependentes");
  QWidget* de = tsDependentes;
  b_adiciona_dependente = Botao(this, de, "b_adiciona_dependente", "Adiciona", 8, 6, 90);
  b_modifica_dependente = Botao(this, de, "b_modifica_dependente", "Modifica", 102, 6, 90);
  b_exclui_dependente = Botao(this, de, "b_exclui_dependente", "Exclui", 196, 6, 90);
  DBGrid9 = new ui::GridTableView(this, "DBGrid9", de);
  DBGrid9->SetBounds(8, 36, 840, 450);
  Coluna(this, DBGrid9, "NOME", "Nome", 300);
  Coluna(this, DBGrid9, "DATA_NASCIMENTO", "Data Nascimento", 110);
  Coluna(this, DBGrid9, "SEXO", "Sexo", 60);
  Coluna(this, DBGrid9, "GRAU_PARENTESCO", "Grau Parentesco", 100);
  Coluna(this, DBGrid9, "CPF", "CPF", 120);
  Coluna(this, DBGrid9, "RG", "RG", 120);
  DBGrid9->SetDataSource(&DS_Dependentes);
  DBGrid9->SetReadOnly(true);
  // The selected row returns early with white text, so the red of an inactive dependant shows only
  // while another row is selected.
  DBGrid9->OnCustomDrawCell = [](ui::GridView*, ui::CellDrawInfo& i) {
    if (i.Selected) {
      i.FontColor = Qt::white;
      return;
    }
    if (i.Record.Value("INATIVO").AsInteger() == 1) i.FontColor = Qt::red;
  };
  b_adiciona_dependente->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::b_adiciona_dependenteClick);
  b_modifica_dependente->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::b_modifica_dependenteClick);
  b_exclui_dependente->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::b_exclui_dependenteClick);
  // Going through the button keeps one rule for both ways in: where Modifica is disabled, a double
  // click does nothing.
  DBGrid9->OnDblClick = [this](ui::Component*) {
    if (b_modifica_dependente->Enabled()) b_modifica_dependente->Click();
  };
  {
    auto* m = cliente_tela::Menu(this, DBGrid9, "PopupMenuDependente");
    cliente_tela::Item(*this, m, "MenuItem9", "Adiciona", "Ins", b_adiciona_dependente);
    cliente_tela::Item(*this, m, "Modifica6", "Modifica", "Enter", b_modifica_dependente);
    cliente_tela::Item(*this, m, "Exclui7", "Exclui", "Ctrl+Del", b_exclui_dependente);
  }

  // --- Contatos ---
  tsContatos = new ui::TabSheet(this, "tsContatos", PageControl1);
  tsContatos->SetCaption("Contatos");
  QWidget* ct = tsContatos;
  SpeedButton27 = Botao(this, ct, "SpeedButton27", "Adiciona", 8, 6, 90);
  SpeedButton28 = Botao(this, ct, "SpeedButton28", "Modifica", 102, 6, 90);
  SpeedButton29 = Botao(this, ct, "SpeedButton29", "Exclui", 196, 6, 90);
  DBGrid16 = new ui::GridTableView(this, "DBGrid16", ct);
  DBGrid16->SetBounds(8, 36, 840, 450);
  Coluna(this, DBGrid16, "NOME", "Contato", 300);
  Coluna(this, DBGrid16, "DATA_ANIVERSARIO", "Data Aniversário", 110);
  Coluna(this, DBGrid16, "TELEFONE", "Telefone", 130);
  Coluna(this, DBGrid16, "E_MAIL", "E-Mail", 260);
  DBGrid16->SetDataSource(&dsContatoCliente);
  // Unlike the other grids built here, this one takes typing directly; the contact rules therefore
  // sit in the query's events and not in a dialog.
  DBGrid16->SetEditable(true);
  SpeedButton27->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::SpeedButton27Click);
  SpeedButton28->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::SpeedButton28Click);
  SpeedButton29->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::SpeedButton29Click);
  DBGrid16->OnDblClick = [this](ui::Component*) {
    if (SpeedButton28->Enabled()) SpeedButton28->Click();
  };
  // The key is passed on by reference, so DBGrid16KeyDown can swallow it by setting it to 0.
  DBGrid16->OnEditKeyDown = [this](ui::GridView*, ui::GridColumn* c, int& key, int) { DBGrid16KeyDown(c, key); };
  {
    auto* m = cliente_tela::Menu(this, DBGrid16, "PopupMenuContato");
    cliente_tela::Item(*this, m, "Adiciona9", "Adiciona", "Ins", SpeedButton27);
    cliente_tela::Item(*this, m, "Modifica9", "Modifica", "Enter", SpeedButton28);
    cliente_tela::Item(*this, m, "Exclui10", "Exclui", "Ctrl+Del", SpeedButton29);
  }

  // --- Propriedades Rurais ---
  tsPropriedades = new ui::TabSheet(this, "tsPropriedades", PageControl1);
  tsPropriedades->SetCaption("Propriedades Rurais");
  QWidget* pr = tsPropriedades;
  b_add_propriedade = Botao(this, pr, "b_add_propriedade", "Adiciona", 8, 6, 90);
  b_mod_propriedade = Botao(this, pr, "b_mod_propriedade", "Modifica", 102, 6, 90);
  b_exclui_propriedade = Botao(this, pr, "b_exclui_propriedade", "Exclui", 196, 6, 90);
  DBGrid13 = new ui::GridTableView(this, "DBGrid13", pr);
  DBGrid13->SetBounds(8, 36, 840, 450);
  Coluna(this, DBGrid13, "CODIGO_PROPRIEDADE_RURAL", "Código", 70);
  Coluna(this, DBGrid13, "NOME", "Nome", 250);
  Coluna(this, DBGrid13, "CIDADE", "Cidade", 150);
  Coluna(this, DBGrid13, "UF", "UF", 40);
  Coluna(this, DBGrid13, "ENDERECO", "Endereço", 220);
  Coluna(this, DBGrid13, "CEP", "CEP", 80);
  DBGrid13->SetDataSource(&DS_Propriedade);
  DBGrid13->SetReadOnly(true);
  b_add_propriedade->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::b_add_propriedadeClick);
  b_mod_propriedade->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::b_mod_propriedadeClick);
  b_exclui_propriedade->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::b_exclui_propriedadeClick);
  DBGrid13->OnDblClick = [this](ui::Component*) {
    if (b_mod_propriedade->Enabled()) b_mod_propriedade->Click();
  };
  {
    auto* m = cliente_tela::Menu(this, DBGrid13, "PopupMenuPropriedade");
    cliente_tela::Item(*this, m, "Adiciona8", "Adiciona", "Ins", b_add_propriedade);
    cliente_tela::Item(*this, m, "Modifica8", "Modifica", "Enter", b_mod_propriedade);
    cliente_tela::Item(*this, m, "Exclui9", "Exclui", "Ctrl+Del", b_exclui_propriedade);
  }
}

void TF_Entidade2_Cliente::AbreRede() {
  // No client row and a blank head-office CNPJ both end as a null parameter. Each query compares
  // with :matriz, which null does not satisfy, so both lists come up empty and still open.
  const db::Value matriz = qryCliente.IsEmpty() ? db::Value() : C("CGC_MATRIZ").Value();
  for (db::Query* q : {&qryMatriz, &qryFilial}) {
    // The queries are closed first so that the new parameter value is used for a fresh read.
    q->Close();
    q->ParamByName("matriz").SetValue(EmBranco(matriz.AsString()) ? db::Value() : matriz);
    q->Open();
  }
}

// --- dependants ------------------------------------------------------------------------------

void TF_Entidade2_Cliente::b_adiciona_dependenteClick(ui::Component*) {
  if (!b_adiciona_dependente->Enabled()) return;
  try {
    F_Dependente->NovoRegistro(Q_Dependentes);
  } catch (const std::exception&) {
    // The dialog has shown its failure.
  }
}

// Needs an open list with a current row, since the dialog changes the row Q_Dependentes stands on.
// A failure ends here and does not leave the click handler.
void TF_Entidade2_Cliente::b_modifica_dependenteClick(ui::Component*) {
  if (!b_modifica_dependente->Enabled() || !Q_Dependentes.Active() || Q_Dependentes.IsEmpty()) return;
  try {
    F_Dependente->AlteraRegistro(Q_Dependentes);
  } catch (const std::exception&) {
  }
}

// The same conditions as for a change: without a current row there is nothing the dialog could
// delete.
void TF_Entidade2_Cliente::b_exclui_dependenteClick(ui::Component*) {
  if (!b_exclui_dependente->Enabled() || !Q_Dependentes.Active() || Q_Dependentes.IsEmpty()) return;
  try {
    F_Dependente->ExcluiRegistro(Q_Dependentes);
  } catch (const std::exception&) {
  }
}

// --- contacts ---------------------------------------------------------------------------------

void TF_Entidade2_Cliente::qryContatoClienteBeforePost(db::DataSet& ds) {
  // Name, birthday and phone make a contact; until then the row stays as typed.
  if (!Preenchido(ds, "NOME") || !Preenchido(ds, "DATA_ANIVERSARIO") || !Preenchido(ds, "TELEFONE")) ui::Abort();
}

void TF_Entidade2_Cliente::SpeedButton27Click(ui::Component*) {
  if (!SpeedButton27->Enabled()) return;
  // When the client itself is being edited it is saved before the contact starts, and a refused
  // save means no contact row. The save takes the client out of edit, so EditaCliente puts it back
  // and the user can go on where they were.
  if (ClienteEditando()) {
    if (!GravaAntesDoFilho()) return;
    EditaCliente();
  }
  // Append needs an open list, and the parameter ties that list to the current client.
  if (!qryContatoCliente.Active()) ReabreLista(qryContatoCliente, "CLIENTE");
  // Append fires BeforeInsert, which aborts while the current contact is still blank; the focus
  // line below is then not reached.
  qryContatoCliente.Append();
  DBGrid16->SetFocusedColumnIndex(0);
}

void TF_Entidade2_Cliente::SpeedButton28Click(ui::Component*) {
  if (!SpeedButton28->Enabled() || qryContatoCliente.IsEmpty()) return;
  const auto s = qryContatoCliente.State();
  // A row already being typed or changed is left alone, so pressing the button again does not
  // disturb it.
  if (s == db::DataSetState::Edit || s == db::DataSetState::Insert) return;
  qryContatoCliente.Edit();
  DBGrid16->SetFocusedColumnIndex(0);
  if (DBGrid16->CanFocus()) DBGrid16->SetFocus();
}

void TF_Entidade2_Cliente::SpeedButton29Click(ui::Component*) {
  if (!SpeedButton29->Enabled() || qryContatoCliente.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir o registro ?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  // A row still in insert has not been written, so cancelling it is the whole deletion and nothing
  // goes to the database.
  if (qryContatoCliente.State() == db::DataSetState::Insert) {
    qryContatoCliente.Cancel();
    return;
  }
  // Half-made changes are dropped first, so that Delete works on the stored row. The deletion goes
  // to the cache, and GravaJa sends it on.
  if (qryContatoCliente.State() == db::DataSetState::Edit) qryContatoCliente.Cancel();
  qryContatoCliente.Delete();
  GravaJa(qryContatoCliente);
}

// Up and Down leave the row, so the contact is posted before the grid moves. With only a name
// typed, the post is aborted, key becomes 0 and the cursor stays on the row. An EAbort is the one
// exception caught; a database error goes on to the caller.
void TF_Entidade2_Cliente::DBGrid16KeyDown(ui::GridColumn*, int& key) {
  if (key != Qt::Key_Up && key != Qt::Key_Down) return;
  const auto s = qryContatoCliente.State();
  if (s != db::DataSetState::Edit && s != db::DataSetState::Insert) return;
  try {
    qryContatoCliente.Post();
  } catch (const ui::EAbort&) {
    // Incomplete: the row stays where it is, in edit.
    key = 0;
  }
}

// --- rural properties -----------------------------------------------------------------------

void TF_Entidade2_Cliente::Q_PropriedadeAfterInsert(db::DataSet& ds) {
  // One sequence value serves as key and as first code: a value of 812 gives ID_PROPRIEDADE_RURAL
  // 812 and CODIGO_PROPRIEDADE_RURAL 812. The code is among the written columns and may differ
  // later; the key may not.
  const double id = ProximaSequencia("TALVO_AGR.SQ_PROPRIEDADE_RURAL");
  ds.FieldByName("ID_PROPRIEDADE_RURAL").SetAsFloat(id);
  // Links the property to the entity behind the client; the list's WHERE selects by this column,
  // so a row without it would not be listed again.
  ds.FieldByName("ID_ENTIDADE").SetValue(Entidade().FieldByName("ID_ENTIDADE").Value());
  ds.FieldByName("PLANTIO_DIRETO").SetAsInteger(0);
  ds.FieldByName("POSSUI_AGRICULTURA_PRECISAO").SetAsInteger(0);
  ds.FieldByName("TIPO_POSSE").SetAsString("P");
  ds.FieldByName("AREA_ARRENDADA").SetAsFloat(0);
  ds.FieldByName("CODIGO_PROPRIEDADE_RURAL").SetAsFloat(id);
}

// The row shows the collection point's code, while the table stores its key. The code is looked up
// at each post, and a blank code sets the key to null, which removes the link.
void TF_Entidade2_Cliente::Q_PropriedadeBeforePost(db::DataSet& ds) {
  const db::Value codigo = ds.FieldByName("CODIGO_POSTO_COLETA").Value();
  ds.FieldByName("ID_POSTO_COLETA")
      .SetValue(EmBranco(codigo.AsString())
                    ? db::Value()
                    : BuscaCampo("TALVO_AGR.POSTO_COLETA", "ID_POSTO_COLETA", "CODIGO_POSTO_COLETA", codigo));
}

namespace {
// Builds the property dialog at its first use and keeps it in F_Propriedade, owned by the client
// form, so later calls reuse the same one.
TF_PropriedadeRuralDetalhe* Propriedade(TF_Entidade2_Cliente& f) {
  if (!f.F_Propriedade) f.F_Propriedade = ui::Form::Create<TF_PropriedadeRuralDetalhe>(&f);
  return f.F_Propriedade;
}
}  // namespace

void TF_Entidade2_Cliente::b_add_propriedadeClick(ui::Component*) {
  if (!b_add_propriedade->Enabled()) return;
  // The client is saved first whether or not it is in edit, and a refusal ends the click. The
  // property then hangs on an entity that is already stored.
  if (!GravaAntesDoFilho()) return;
  // The list may not have been read yet; the dialog needs it open to insert into it.
  if (!Q_Propriedade.Active()) {
    Q_Propriedade.ParamByName("ID_ENTIDADE").SetValue(Entidade().FieldByName("ID_ENTIDADE").Value());
    Q_Propriedade.Open();
  }
  try {
    Propriedade(*this)->NovoRegistro(Q_Propriedade);
  } catch (const std::exception&) {
  }
}

// Add opens the list when needed, but change does not: without an open list there is no row to
// change.
void TF_Entidade2_Cliente::b_mod_propriedadeClick(ui::Component*) {
  if (!b_mod_propriedade->Enabled() || !Q_Propriedade.Active() || Q_Propriedade.IsEmpty()) return;
  try {
    Propriedade(*this)->AlteraRegistro(Q_Propriedade);
  } catch (const std::exception&) {
  }
}

// Deletes the current row through the same dialog as add and change, so all three share one place
// for their questions and errors.
void TF_Entidade2_Cliente::b_exclui_propriedadeClick(ui::Component*) {
  if (!b_exclui_propriedade->Enabled() || !Q_Propriedade.Active() || Q_Propriedade.IsEmpty()) return;
  try {
    Propriedade(*this)->ExcluiRegistro(Q_Propriedade, true, 0);
  } catch (const std::exception&) {
  }
}
