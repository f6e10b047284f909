/*
 * Edits the header query it is handed, not a copy: the client and carrier edits are bound to that
 * dataset, while the property number waits in a plain edit until its exit or OK moves it over.
 * FormShow has to run first, since it reads the calculation method the other handlers branch on
 * and puts the header in edit mode. Each lookup button stores its pick and then calls its edit's
 * exit handler, so a picked code and a typed one get their name the same way. B_OKClick posts and
 * applies the cached change; closing by another route goes through DesfazCabecalho.
 */
#include "purchases/U_Nota_Entrada_Impressao.h"

#include <QString>
#include <Qt>

#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

namespace {

using F = TF_Nota_Entrada_Impressao;

std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// Null becomes an empty text, so a failed lookup blanks a caption or a field instead of raising an
// error.
std::string Texto(const db::Value& v) { return v.IsNull() ? "" : v.AsString(); }

// A field holding only spaces counts as empty, the same as null.
bool Vazio(const db::Field& f) { return f.IsNull() || Trim(f.AsString()).empty(); }

// A whole number typed by the clerk; anything else is the conversion error of the error dialog.
long long Inteiro(const std::string& texto) {
  long long n = 0;
  if (!db::TryStrToInt(texto, n)) throw ui::EConvertError("'" + texto + "' não é um valor inteiro válido");
  return n;
}

// The search form is created at the first lookup and kept in the global, owned by the application,
// so it outlives this dialog and later lookups reuse it.
TF_PesquisaGlobal2& Pesquisa(ui::Component& quem) {
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(quem.GetApplication());
  return *F_PesquisaGlobal2;
}

}  // namespace

F::TF_Nota_Entrada_Impressao(ui::Component* owner, db::Query& nota, db::DataSource& fonte)
    : TFilter(owner, "F_Nota_Entrada_Impressao"), nota_(nota), fonte_(fonte) {
  SetCaption("Impressão");
  SetClientSize(470, 150);
  // Builds one row and hands its label back through `l`. Rows are 30 high and start at 42, 74 and
  // 106, which leaves 2 pixels between them; another row would start at 138 and need a client
  // height above 150.
  auto linha = [this](const char* painel, const char* rotulo, const char* texto, int y, ui::Label*& l) {
    auto* p = new ui::Panel(this, painel, this);
    p->SetBounds(0, y, 470, 30);
    p->SetBevelOuter(ui::BevelKind::None);
    l = new ui::Label(this, rotulo, p);
    l->SetCaption(texto);
    l->SetBounds(12, 8, 90, 16);
    return p;
  };
  auto botao = [this](const char* nome, QWidget* pai) {
    auto* b = new ui::SpeedButton(this, nome, pai);
    b->SetCaption("...");
    b->SetBounds(186, 4, 24, 21);
    return b;
  };
  auto rotulo = [this](const char* nome, const char* texto, QWidget* pai) {
    auto* l = new ui::Label(this, nome, pai);
    l->SetCaption(texto);
    l->SetBounds(216, 8, 250, 16);
    return l;
  };
  pnCliente = linha("pnCliente", "Label1", "Cliente", 42, Label1);
  DBEdit1 = new ui::DBEdit(this, "DBEdit1", pnCliente);
  DBEdit1->SetBounds(104, 4, 80, 21);
  DBEdit1->SetField(ui::BindField(&fonte_, "CODIGO_CLIENTE"));
  b_Cliente = botao("b_Cliente", pnCliente);
  b_Cliente->SetHint("Pesquisar Cliente");
  DBText1 = new ui::DBText(this, "DBText1", pnCliente);
  DBText1->SetBounds(216, 8, 250, 16);
  DBText1->SetField(ui::BindField(&fonte_, "RAZAO_SOCIAL_CLIENTE"));

  pnPropriedade = linha("pnPropriedade", "Label2", "Propriedade", 74, Label2);
  // Not bound to the header, unlike the other two edits: what is typed here reaches
  // ID_PROPRIEDADE_RURAL only through Edit_PropriedadeExit under METODO_A, or through B_OKClick.
  Edit_Propriedade = new ui::Edit(this, "Edit_Propriedade", pnPropriedade);
  Edit_Propriedade->SetBounds(104, 4, 80, 21);
  b_propriedade = botao("b_propriedade", pnPropriedade);
  b_propriedade->SetHint("Pesquisar Propriedade");
  Lb_Propriedade = rotulo("Lb_Propriedade", "-", pnPropriedade);

  pnTransportadora = linha("pnTransportadora", "Label3", "Transportadora", 106, Label3);
  DBEdit2 = new ui::DBEdit(this, "DBEdit2", pnTransportadora);
  DBEdit2->SetBounds(104, 4, 80, 21);
  DBEdit2->SetField(ui::BindField(&fonte_, "SEQUENCIAL_TRANSPORTADORA"));
  b_transportadora = botao("b_transportadora", pnTransportadora);
  b_transportadora->SetHint("Pesquisar Transportadora");
  Lb_Transportadora = rotulo("Lb_Transportadora", "-", pnTransportadora);

  B_OK->OnClick = ui::Handler(this, &F::B_OKClick);
  B_Cancela->OnClick = ui::Handler(this, &F::B_CancelaClick);
  b_Cliente->OnClick = ui::Handler(this, &F::b_ClienteClick);
  DBEdit1->OnExit = ui::Handler(this, &F::DBEdit1Exit);
  DBEdit1->OnKeyDown = [this](ui::Component* s, int& k, int sh) { DBEdit1KeyDown(s, k, sh); };
  b_propriedade->OnClick = ui::Handler(this, &F::b_propriedadeClick);
  Edit_Propriedade->OnExit = ui::Handler(this, &F::Edit_PropriedadeExit);
  Edit_Propriedade->OnKeyDown = [this](ui::Component* s, int& k, int sh) { Edit_PropriedadeKeyDown(s, k, sh); };
  b_transportadora->OnClick = ui::Handler(this, &F::b_transportadoraClick);
  DBEdit2->OnExit = ui::Handler(this, &F::DBEdit2Exit);
  DBEdit2->OnKeyDown = [this](ui::Component* s, int& k, int sh) { DBEdit2KeyDown(s, k, sh); };
  OnShow = ui::Handler(this, &F::FormShow);
  // Closed any other way than by OK (the window's close, Escape), the header is put back too.
  OnClose = [this](ui::Component*, ui::CloseAction&) {
    if (GetModalResult() != ui::mrOk) DesfazCabecalho();
  };
}

void F::FormShow(ui::Component*) {
  // Read before anything else, because MetodoA() below and in the property handlers compares this
  // text. A null setting becomes "", which is neither METODO_A nor METODO_C.
  const db::Value calculo = LeConfiguracao("calculo_faturamento");
  CalculoFaturamento = Trim(Texto(calculo));
  // The exit handler is called directly so the carrier already in the header shows its name at
  // once.
  DBEdit2Exit(DBEdit2);
  const db::Field& propriedade = nota_.FieldByName("ID_PROPRIEDADE_RURAL");
  const std::string numero = propriedade.IsNull() ? "" : db::FloatToStr(propriedade.AsFloat());
  if (!MetodoA()) {
    pnPropriedade->SetVisible(true);
    Edit_Propriedade->SetText(numero);
    Edit_PropriedadeExit(Edit_Propriedade);
  } else {
    pnCliente->SetVisible(false);
    // The number is shown without a lookup here, so the name label keeps its "-" until the edit is
    // left or a property is picked.
    Edit_Propriedade->SetText(numero);
  }
  // From here on the bound edits write into a pending edit that Cancel can drop. A header already
  // being inserted or edited keeps its state.
  if (nota_.State() == db::DataSetState::Browse) nota_.Edit();
}

void F::b_ClienteClick(ui::Component*) {
  if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
  const db::Value v = Pesquisa(*this).Open(
      "select /*PRG#1762*/ razao_social \"Razão Social\", codigo_cliente \"Código\", cgc \"CGC\","
      " nome_fantazia \"Fantasia\" from TALVO_FIN.CLIENTE",
      2, 1, 1, pgWordSearch);
  // Null means nothing was picked, so the header stays as it was. The code is the second column of
  // the select, matching the 2 passed to the search, and is what gets stored.
  if (v.IsNull()) return;
  if (nota_.State() == db::DataSetState::Browse) nota_.Edit();
  nota_.FieldByName("CODIGO_CLIENTE").SetValue(v);
  DBEdit1Exit(DBEdit1);
}

// Copies the client's name into the header's RAZAO_SOCIAL_CLIENTE, which DBText1 displays. A null
// code skips the lookup, and both a null and an unknown code leave the name empty.
void F::DBEdit1Exit(ui::Component*) {
  const db::Field& cliente = nota_.FieldByName("CODIGO_CLIENTE");
  const db::Value nome =
      cliente.IsNull() ? db::Value() : BuscaCampo("TALVO_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", cliente.Value());
  if (nota_.State() == db::DataSetState::Browse) nota_.Edit();
  nota_.FieldByName("RAZAO_SOCIAL_CLIENTE").SetAsString(Texto(nome));
}

void F::DBEdit1KeyDown(ui::Component*, int& key, int) {
  if (key == Qt::Key_F3 && b_Cliente->Enabled()) b_ClienteClick(b_Cliente);
}

// The two methods read different property tables, and Edit_PropriedadeExit has to look in the same
// one, or a picked number would show no name or another property's.
void F::b_propriedadeClick(ui::Component*) {
  if (Edit_Propriedade->CanFocus()) Edit_Propriedade->SetFocus();
  std::string sql;
  if (MetodoA()) {
    sql = "SELECT /*PRG#1762*/ DESCRICAO \"Descrição\", ID_PROPRIEDADE_RURAL \"Código\""
          " FROM TALVO_PEC.PROPRIEDADE_RURAL";
  } else {
    sql = "SELECT /*PRG#1762*/ P.ENDERECO \"Endereço\", P.ID_PROPRIEDADE_RURAL \"Código\""
          " FROM TALVO_COOP.PROPRIEDADE_RURAL P";
    // With client 125 the list narrows to properties whose ID_ENTIDADE is that client's; with a
    // null or zero code the WHERE is left out and the whole table is offered. The cast to long
    // long keeps decimals out of the SQL text.
    const db::Field& cliente = nota_.FieldByName("CODIGO_CLIENTE");
    // The client's own properties; its code is a number of the header, written as digits.
    if (!cliente.IsNull() && cliente.AsFloat() != 0)
      sql += " WHERE P.ID_ENTIDADE = (SELECT C.ID_ENTIDADE FROM TALVO_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = " +
             std::to_string(static_cast<long long>(cliente.AsFloat())) + ")";
  }
  const db::Value v = Pesquisa(*this).Open(sql, 2, 1, 1, pgWordSearch);
  if (v.IsNull()) return;
  Edit_Propriedade->SetText(v.AsString());
  Edit_PropriedadeExit(Edit_Propriedade);
}

// Under METODO_A the number goes into the header right away, and text that is not a whole number
// raises the conversion error. Under the other methods the exit only refreshes the address label,
// blank for an invalid number, and the header waits for OK.
void F::Edit_PropriedadeExit(ui::Component*) {
  const std::string texto = Trim(Edit_Propriedade->Text());
  if (MetodoA()) {
    const long long numero = Inteiro(texto);
    Lb_Propriedade->SetCaption(Texto(BuscaCampo("TALVO_PEC.PROPRIEDADE_RURAL", "DESCRICAO", "ID_PROPRIEDADE_RURAL",
                                                db::Value(static_cast<int64_t>(numero)))));
    if (nota_.State() == db::DataSetState::Browse) nota_.Edit();
    nota_.FieldByName("ID_PROPRIEDADE_RURAL").SetAsFloat(static_cast<double>(numero));
    return;
  }
  long long numero = 0;
  Lb_Propriedade->SetCaption(
      db::TryStrToInt(texto, numero)
          ? Texto(BuscaCampo("TALVO_COOP.PROPRIEDADE_RURAL", "ENDERECO", "ID_PROPRIEDADE_RURAL",
                             db::Value(static_cast<int64_t>(numero))))
          : "");
}

void F::Edit_PropriedadeKeyDown(ui::Component*, int& key, int) {
  if (key == Qt::Key_F3 && b_propriedade->Enabled()) b_propriedadeClick(b_propriedade);
}

void F::b_transportadoraClick(ui::Component*) {
  if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
  const db::Value v = Pesquisa(*this).Open(
      "select /*PRG#1762*/ razao_social \"Razão Social\", sequencial_transportadora \"Código\""
      " from TALVO_VEN.TRANSPORTADORA",
      2, 1, 1, pgWordSearch);
  if (v.IsNull()) return;
  if (nota_.State() == db::DataSetState::Browse) nota_.Edit();
  nota_.FieldByName("SEQUENCIAL_TRANSPORTADORA").SetValue(v);
  DBEdit2Exit(DBEdit2);
}

// Only the label changes here: the carrier code itself is already in the header, through the bound
// edit or the lookup.
void F::DBEdit2Exit(ui::Component*) {
  const db::Field& t = nota_.FieldByName("SEQUENCIAL_TRANSPORTADORA");
  Lb_Transportadora->SetCaption(
      t.IsNull() ? "" : Texto(BuscaCampo("TALVO_VEN.TRANSPORTADORA", "RAZAO_SOCIAL", "SEQUENCIAL_TRANSPORTADORA", t.Value())));
}

void F::DBEdit2KeyDown(ui::Component*, int& key, int) {
  if (key == Qt::Key_F3 && b_transportadora->Enabled()) b_transportadoraClick(b_transportadora);
}

void F::B_OKClick(ui::Component*) {
  SetActiveControl(nullptr);  // the focused control's exit runs
  // Looking up the code by itself is an existence test: a null answer means no client has it. The
  // early return keeps the dialog open and the header in edit, so the clerk can correct the code.
  if (CalculoFaturamento != "METODO_C") {
    const db::Field& cliente = nota_.FieldByName("CODIGO_CLIENTE");
    if (cliente.IsNull() ||
        BuscaCampo("TALVO_FIN.CLIENTE", "CODIGO_CLIENTE", "CODIGO_CLIENTE", cliente.Value()).IsNull()) {
      ui::MessageDlg("Cliente não cadastrado !", ui::mtError, ui::mbOK);
      return;
    }
  }
  if (nota_.State() == db::DataSetState::Browse) nota_.Edit();
  // The supplier's number is taken over only when a client is registered with the same CGC;
  // otherwise the field becomes an empty text. A number already in the header is left alone.
  if (Vazio(nota_.FieldByName("CGC_CLIENTE"))) {
    const db::Field& fornecedor = nota_.FieldByName("CGC_FORNECEDOR");
    const db::Value cgc =
        Vazio(fornecedor) ? db::Value() : BuscaCampo("TALVO_FIN.CLIENTE", "CGC", "CGC", fornecedor.Value());
    nota_.FieldByName("CGC_CLIENTE").SetAsString(Texto(cgc));
  }
  // Read from the edit once more, since outside METODO_A this is the only place where the number
  // enters the header. An empty edit clears the field, and text that is not a number raises the
  // conversion error before anything is posted.
  const std::string propriedade = Trim(Edit_Propriedade->Text());
  if (!propriedade.empty())
    nota_.FieldByName("ID_PROPRIEDADE_RURAL").SetAsFloat(static_cast<double>(Inteiro(propriedade)));
  else
    nota_.FieldByName("ID_PROPRIEDADE_RURAL").Clear();
  if (nota_.State() == db::DataSetState::Edit || nota_.State() == db::DataSetState::Insert) {
    db::Database& base = DataModule_Library->Database1;
    // A transaction is started, committed or rolled back here only when none was open; inside a
    // caller's transaction the outcome is left to the caller.
    const bool propria = !base.InTransaction();
    try {
      // Post only puts the row in the query's cache and ApplyUpdates sends it to the database.
      // CommitUpdates comes after the commit because it clears the pending change, which
      // CancelUpdates needs if a step before it fails.
      nota_.Post();
      if (propria) base.StartTransaction();
      nota_.ApplyUpdates();
      if (propria) base.Commit();
      nota_.CommitUpdates();
    } catch (...) {
      // The error reaches the error dialog; the header's changes are dropped and the dialog stays.
      if (propria && base.InTransaction()) base.Rollback();
      nota_.CancelUpdates();
      throw;
    }
  }
  // Set last, since OnClose takes any result other than mrOk as a cancel.
  SetModalResult(ui::mrOk);
}

// Can run twice on a cancel, from the button and again from OnClose; the second call finds the
// dataset no longer in edit and does nothing.
void F::DesfazCabecalho() {
  if (nota_.State() == db::DataSetState::Edit || nota_.State() == db::DataSetState::Insert) nota_.Cancel();
}

void F::B_CancelaClick(ui::Component*) {
  DesfazCabecalho();
  SetModalResult(ui::mrCancel);
}
