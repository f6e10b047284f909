// The parties of a purchase invoice on its header form: who sent the document (a supplier, or a
// client on a return) with the chooser of suppliers sharing a CNPJ, the placeholders over the empty
// party edits, the producer's rural property, the carrier a CT-e's party proposes, the company, the
// currency, the requester, the sales-commission and the purchase commission or freight closings the
// invoice settles, and the physical receipt. Each field is checked when it is left and right after
// a pick in its lookup; the checks write what they find into the header.
// Also the document's identity: the model's lookup and exit, the series as the model formats it and
// the origin invoice of a complement.
#include <QString>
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
#include "purchases/U_Nota_Entrada_Novo.h"

namespace {

// Null counts as 0, so an empty code and a stored 0 compare as equal wherever two codes are
// matched through Numero.
double Numero(const db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); }
double Numero(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
// Null gives an empty text and blanks at both ends are cut, so one empty() test covers a null
// field, an empty one and one holding only blanks.
std::string Texto(const db::Field& f) {
  return f.IsNull() ? std::string() : QString::fromStdString(f.AsString()).trimmed().toStdString();
}
std::string Texto(const db::Value& v) {
  return v.IsNull() ? std::string() : QString::fromStdString(v.AsString()).trimmed().toStdString();
}
// A code as the party edit shows it ("" for none, "10" for 10).
std::string CodigoTexto(const db::Field& f) {
  // A field that holds text is returned trimmed, as typed. A numeric one goes through a 64-bit
  // integer to print without decimals or exponent: 10.0 gives "10", and a fraction would be cut
  // off. DBEdit1Enter and ValidaFornecedor both compare codes in this form, so a change here
  // affects the unchanged-supplier test.
  if (f.IsNull()) return std::string();
  if (f.Value().IsText()) return Texto(f);
  return QString::number(static_cast<qlonglong>(f.AsFloat())).toStdString();
}

db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }

// Control does not come back from here: after the message Abort leaves the running handler, so the
// statements after a call are skipped. Header fields written or cleared before the call keep that
// state, which is why callers clear and focus first and call this last. VerificaParte catches the
// exit, does its closing work and passes it on.
[[noreturn]] void Para(const std::string& texto, ui::MsgDlgType tipo = ui::mtWarning) {
  ui::MessageDlg(texto, tipo, ui::mbOK);
  ui::Abort();
}

// An entity counts as inactive when EntidadeAtiva gives 0. A null entity is asked for as entity 0.
bool EntidadeInativa(const db::Value& entidade) { return EntidadeAtiva(Numero(entidade)) == 0; }

// A plain or word-search list of TF_PesquisaGlobal.
db::Value Lista(ui::Component& dono, const std::string& sql, int coluna, bool palavra) {
  // One chooser form is created on first use and shared by the later calls. Each call sets the
  // query text, the result column and the search mode again, because the values of the previous
  // lookup are still in the form.
  if (!F_PesquisaGlobal) F_PesquisaGlobal = dono.GetApplication()->CreateForm<TF_PesquisaGlobal>();
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(sql);
  // The column is 1-based: the company list passes 1 for its code in the first column, the
  // currency list passes 2 because its description comes first. With palavra true the statement
  // carries a :WORDSEARCH parameter, as the requester and model lists do.
  F_PesquisaGlobal->ResultField = coluna;
  F_PesquisaGlobal->WordSearch = palavra;
  return F_PesquisaGlobal->Open();
}

// The operators of TF_PesquisaGlobal5 the lookups open on (1-based).
constexpr int kIniciado = 1;
constexpr int kContendo = 3;

// The rows are sorted by the column named ordem.
db::Value Lista5(ui::Component& dono, const std::string& sql, int coluna, int operador, int campo,
                 const std::string& ordem, const db::Params& p = {}) {
  // The order changes on the way: this helper takes operador before campo, while Open wants campo
  // before operador. Both are int, so the compiler does not notice a swap.
  return PesquisaGlobal5(dono.GetApplication()).Open(sql, coluna, campo, operador, pgWordSearch, ordem, p);
}

// The sales-commission closings of a supplier's representative the invoice may settle: created
// from the configured start on, with their calculation, not settled by another invoice.
const char* const kFechamentoVenda =
    " FROM TALVO_FIN.CONTA_CORRENTE_AGENTE CC"
    " JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CC.CODIGO_REPRESENTANTE"
    " LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.ID_ENTIDADE = R.ID_ENTIDADE"
    " WHERE CC.ID_HISTORICO_CALCULO_COMISSAO IS NOT NULL"
    "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA N WHERE N.ID_CONTA_CORRENTE_AGENTE = CC.ID_CONTA_CORRENTE_AGENTE"
    "                      AND N.SEQUENCIAL_NOTA_ENTRADA <> :SEQUENCIAL_NOTA_ENTRADA)";

// The purchase-commission (CG) or purchase-freight (FG) closings of an entity: of a commission
// species that makes no title, without a title yet, from the configured start on, with their
// history or typed by hand (ORIGEM E), not settled by another invoice.
const char* const kFechamentoEntidade =
    " FROM TALVO_VEN.CONTA_CORRENTE_ENTIDADE CE"
    " JOIN TALVO_FIN.ESPECIE_COMISSAO EC ON EC.SEQUENCIAL_ESPECIE_COMISSAO = CE.SEQUENCIAL_ESPECIE_COMISSAO"
    " WHERE NVL(EC.GERAR_TITULO, 0) = 0 AND CE.SEQUENCIAL_TITULO_PAGAR IS NULL AND CE.TIPO = :TIPO"
    "   AND (CE.ID_HISTORICO_COMISSAO_ENTIDADE IS NOT NULL OR CE.ORIGEM = 'E')"
    "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA N"
    "                    WHERE N.ID_CONTA_CORRENTE_ENTIDADE = CE.ID_CONTA_CORRENTE_ENTIDADE"
    "                      AND N.SEQUENCIAL_NOTA_ENTRADA <> :SEQUENCIAL_NOTA_ENTRADA)";

// The receptions of goods no purchase invoice took yet, by number and series or by reference.
const char* const kRecepcaoLivre =
    " FROM TALVO_VEN.RECEPCAO_PRODUTO R"
    " WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA AND R.ID_ENTIDADE = :ID_ENTIDADE"
    "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA N WHERE N.NOTA_ENTRADA = R.NUMERO_NOTA_ENTRADA"
    "                      AND N.SERIE = R.SERIE)";

}  // namespace

// --- layout ------------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::CriaPartes() {
  // The placeholders drawn over the empty party edits.
  const auto marcador = [this](const char* nome, const char* texto, ui::DBEdit* sobre) {
    // The form owns the placeholder, and it copies the bounds the real edit has at this moment, so
    // the edit must be placed before. It is no tab stop, which lets the Tab key reach the real
    // edit under it.
    auto* e = new ui::Edit(this, nome, pnTopoEsquerdo);
    e->SetBounds(sobre->Left(), sobre->Top(), sobre->Width(), sobre->Height());
    e->SetText(texto);
    e->SetTabStop(false);
    e->SetColor(Qt::white);
    e->SetFontColor(Qt::gray);
    return e;
  };
  edtCodTransparente = marcador("edtCodTransparente", "Código", DBEdit1);
  edtCNPJTransparente = marcador("edtCNPJTransparente", "CNPJ", DBEdtCNPJPessoa);
  // A rural producer's property.
  pnlPropriedade = new ui::Panel(this, "pnlPropriedade", pnTopoEsquerdo);
  // The panel starts hidden. HabilitaPropriedadeRural shows it once the party's entity turns out
  // to have a rural property.
  pnlPropriedade->SetBounds(396, 86, 340, 42);
  auto* l = new ui::Label(this, "lblPropriedade", pnlPropriedade);
  l->SetCaption("Propriedade Rural");
  l->SetBounds(4, 2, 140, 14);
  DBEdit32 = new ui::DBEdit(this, "DBEdit32", pnlPropriedade);
  DBEdit32->SetBounds(4, 18, 60, 22);
  b_propriedade = new ui::SpeedButton(this, "b_propriedade", pnlPropriedade);
  b_propriedade->SetCaption("...");
  b_propriedade->SetBounds(66, 18, 22, 22);
  DBEdit_DescPropriedade = new ui::DBEdit(this, "DBEdit_DescPropriedade", pnlPropriedade);
  DBEdit_DescPropriedade->SetBounds(90, 18, 246, 22);
  DBEdit_DescPropriedade->SetReadOnly(true);
  DBEdit_DescPropriedade->SetTabStop(false);
  pnlPropriedade->SetVisible(false);

  b_fornecedor->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::b_fornecedorClick);
  // The code and the CNPJ edit share the key, enter and change handlers. Their exits differ,
  // because the edit that was left decides whether the party is looked up by code or by CNPJ.
  for (ui::DBEdit* e : {DBEdit1, DBEdtCNPJPessoa}) {
    e->OnKeyDown = [this](ui::Component* s, int& key, int shift) { DBEdit1KeyDown(s, key, shift); };
    e->OnEnter = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit1Enter);
    e->OnChange = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit1Change);
  }
  DBEdit1->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit1Exit);
  DBEdtCNPJPessoa->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdtCNPJPessoaExit);
  // Entering a placeholder puts it behind its real edit and hands the focus on. The edit is raised
  // before SetFocus, and the focus is moved only while the form is visible and the edit can take
  // it.
  const auto vaiPara = [this](ui::DBEdit* destino, ui::Edit* marcador) {
    return [this, destino, marcador](ui::Component*) {
      marcador->Widget()->lower();
      destino->Widget()->raise();
      if (Visible() && destino->CanFocus()) destino->SetFocus();
    };
  };
  edtCodTransparente->OnEnter = vaiPara(DBEdit1, edtCodTransparente);
  edtCNPJTransparente->OnEnter = vaiPara(DBEdtCNPJPessoa, edtCNPJTransparente);
  for (ui::Edit* e : {edtCodTransparente, edtCNPJTransparente})
    e->OnExit = [this](ui::Component*) { AjustaEditsTransparentes(); };

  // F3 clicks the lookup: the company's, property's, currency's and requester's only when enabled.
  const auto f3 = [](ui::SpeedButton* b, bool sempre) {
    // The button and the flag are captured by value, since both are gone from the scope by the
    // time a key is pressed.
    return [b, sempre](ui::Component*, int& key, int) {
      if (key == Qt::Key_F3 && (sempre || b->Enabled())) b->Click();
    };
  };
  btnEmpresa->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::b_empresaClick);
  DBEdit_Empresa->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit5Exit);
  DBEdit_Empresa->OnKeyDown = f3(btnEmpresa, false);
  b_propriedade->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::b_propriedadeClick);
  DBEdit32->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit32Exit);
  DBEdit32->OnKeyDown = f3(b_propriedade, false);
  b_moeda->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::b_moedaClick);
  DBEdit31->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit31Exit);
  DBEdit31->OnKeyDown = f3(b_moeda, false);
  b_solicitante->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::b_solicitanteClick);
  DBEdit11->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit11Exit);
  DBEdit11->OnKeyDown = f3(b_solicitante, false);
  SbtContaCorrente->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::SbtContaCorrenteClick);
  DBContaCorrente->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBContaCorrenteExit);
  // The closing lookups are clicked whatever the state of their button; SbtContaCorrenteClick and
  // b_comissaoentidadeClick test for themselves whether the invoice settles a closing.
  DBContaCorrente->OnKeyDown = f3(SbtContaCorrente, true);
  b_comissaoentidade->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::b_comissaoentidadeClick);
  DBE_ComissaoEntidade->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBE_ComissaoEntidadeExit);
  DBE_ComissaoEntidade->OnKeyDown = f3(b_comissaoentidade, true);
  SpeedButton7->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton7Click);
  DBEdit16->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit16Exit);
  DBEdit16->OnKeyDown = f3(SpeedButton7, false);
  // The identity.
  B_ModeloDocumento->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::B_ModeloDocumentoClick);
  DBEdit_Modelo->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdtModeloDocumentoExit);
  DBEdit_Modelo->OnKeyDown = f3(B_ModeloDocumento, false);
  DBEdit_Serie->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit3Exit);
  b_NF_Origem->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::b_NF_OrigemClick);
  dbNFOrigem->OnKeyDown = f3(b_NF_Origem, false);
  // The read-only state of both dates is decided again at each entry, so it follows the current
  // invoice.
  DBDateEdit_Emissao->OnEnter = [this](ui::Component*) { DataEnter(DBDateEdit_Emissao, "Data de Emissão"); };
  DBDateEdit_Entrada->OnEnter = [this](ui::Component*) { DataEnter(DBDateEdit_Entrada, "Data de Entrada"); };
  DBDateEdit_Entrada->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBDateEdit_EntradaExit);
}

// --- the party ---------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::b_fornecedorClick(ui::Component*) {
  // The pick goes through the same check as a typed code: it is written into the header and then
  // DBEdit1Exit is called. Everything that depends on the party, such as names, state, property
  // and carrier, comes from that call.
  if (!MainTable) return;
  // On a visible form an edit that cannot take the focus means the party is locked, and the lookup
  // does not open. While the form is not visible yet the test is left out.
  if (Visible() && !DBEdit1->CanFocus()) return;
  Foca(DBEdit1);
  // "0" differs from the text of any non-zero code, so the unchanged test of ValidaFornecedor does
  // not stop the check while it stands. It is set after the focus call because DBEdit1Enter stores
  // the current code in the same member.
  vCGCFornecedorold = "0";
  db::DataSet& n = *MainTable;
  const bool cliente = campoParte_ == "CODIGO_CLIENTE";
  const std::string sql =
      cliente ? "SELECT /*PRG #1754*/ C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\", C.CGC \"CGC\","
                " C.NOME_FANTAZIA \"Fantasia\" FROM TALVO_FIN.CLIENTE C"
                " LEFT JOIN TALVO_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
              : "SELECT /*PRG #1754*/ F.RAZAO_SOCIAL \"Razão Social\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CGC\","
                " F.NOME_FANTASIA \"Fantasia\" FROM TALVO_MAT.FORNECEDOR F"
                " LEFT JOIN TALVO_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE";
  // Column 2 is the code that comes back; the search opens on column 1, the name, with the
  // starts-with operator.
  const db::Value escolhido = Lista5(*this, sql, 2, kIniciado, 1, "Razão Social");
  if (!escolhido.IsNull()) {
    codigo_fornecedor_pesquisa_lupa = Numero(escolhido);
    // The dataset goes into edit only after a pick, so a cancelled chooser leaves a browsed
    // invoice in browse.
    if (!Editando()) n.Edit();
    const char* tabela = cliente ? "TALVO_FIN.CLIENTE" : "TALVO_MAT.FORNECEDOR";
    const db::Value codigo = BuscaCampo(tabela, campoParte_, campoParte_, escolhido);
    // The entity is written only where the dataset has that field; FindField gives null otherwise,
    // unlike FieldByName, whose result is used directly.
    if (db::Field* e = n.FindField("ID_ENTIDADE"))
      e->SetValue(BuscaCampo(tabela, "ID_ENTIDADE", campoParte_, escolhido));
    db::Field& parte = n.FieldByName(campoParte_);
    // This has to be worked out before the new code overwrites the field. With 10 in the header
    // and 12 picked it is true; with an empty header, or 10 picked again, it is false and the
    // origin invoice stays.
    const bool outra = !parte.IsNull() && Numero(parte) != Numero(codigo);
    if (outra && dbNFOrigem->Visible())
      ui::MessageDlg("A Nota Fiscal de origem informada não pertence a esse fornecedor!", ui::mtWarning, ui::mbOK);
    parte.SetValue(codigo);
    DBEdit1->Refresh();
    // Setting the field from code does not run the edit's exit, so it is called by hand.
    DBEdit1Exit(DBEdit1);
    // The origin invoice belonged to the former party, so its number and series go once the new
    // one has been accepted. If the check refuses the party, control does not get here.
    if (outra && dbNFOrigem->Visible()) {
      n.FieldByName("NOTA_COMPLEMENTO").Clear();
      n.FieldByName("SERIE_COMPLEMENTO").Clear();
    }
  }
  // This also runs after a cancelled pick. The header is 320 high when the expense contract group
  // is shown and 220 when it is not.
  pnlCabecalho->SetHeight(grbContratoDespesas->Visible() ? 320 : 220);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1KeyDown(ui::Component*, int& key, int) {
  if (key == Qt::Key_F3 && b_fornecedor->Enabled()) b_fornecedor->Click();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Enter(ui::Component*) {
  // Remembers the supplier code on entry. ValidaFornecedor compares it on exit, so passing through
  // the edit with Tab does not clear and reload the supplier.
  if (MainTable) vCGCFornecedorold = CodigoTexto(MainTable->FieldByName("CODIGO_FORNECEDOR"));
  AjustaEditsTransparentes();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Change(ui::Component*) {
  // The focus test tells the clerk's typing from values the program writes, which must not drop a
  // closing.
  if (!Editando() || !DBEdit1->Focused()) return;
  db::DataSet& n = *MainTable;
  // A closing belongs to the representative of one supplier. As soon as the code is being changed
  // the closing no longer fits, so it is emptied and has to be chosen again.
  if (valida_comissao && !n.FieldByName("ID_CONTA_CORRENTE_AGENTE").IsNull())
    n.FieldByName("ID_CONTA_CORRENTE_AGENTE").Clear();
  // The same goes for the purchase side: commission and freight closings share one field, so
  // either flag is enough to empty it.
  if ((valida_comissao_compra || valida_fechamento_frete_compra) && !n.FieldByName("ID_CONTA_CORRENTE_ENTIDADE").IsNull())
    n.FieldByName("ID_CONTA_CORRENTE_ENTIDADE").Clear();
}

namespace {

// The party check of either edit: what ends it always runs, also when a step refused.
void VerificaParte(TF_Nota_Entrada_Detalhe_Novo& f, ui::Control* editado) {
  // Order matters here: the code and CNPJ are first brought into agreement, then the party is
  // validated, then the property's state overrides the party's, and at the end the carrier is
  // proposed. The old codes are updated last.
  db::DataSet* n = f.MainTable;
  const auto fim = [&] {
    // Read after the validation, so the remembered code is the one now in the header and not the
    // one typed.
    if (n) f.vCGCFornecedorold = CodigoTexto(n->FieldByName("CODIGO_FORNECEDOR"));
    f.codigo_fornecedor_pesquisa_lupa = 0;
    f.AjustaEditsTransparentes();
  };
  try {
    if (n && (n->State() == db::DataSetState::Edit || n->State() == db::DataSetState::Insert)) {
      const bool cliente = f.CampoParte() == "CODIGO_CLIENTE";
      if (editado == f.DBEdit1) {
        // Code and CNPJ are two ways to name one party, so emptying the edit just left empties the
        // other. A deleted code takes the CNPJ with it; otherwise the header would show the CNPJ
        // of a party it no longer has.
        if (n->FieldByName(f.CampoParte()).IsNull()) n->FieldByName(cliente ? "CGC_CLIENTE" : "CGC_FORNECEDOR").Clear();
      } else if (Texto(n->FieldByName(cliente ? "CGC_CLIENTE" : "CGC_FORNECEDOR")).empty()) {
        // The reverse case: with the CNPJ deleted, a remaining code of 10 would still name the old
        // party.
        n->FieldByName(f.CampoParte()).Clear();
      }
      // ValidaFornecedor and ValidaCliente read ctrl to know which of the two edits was left, so
      // it must be set before they are called.
      f.ctrl = editado;
      if (cliente)
        f.ValidaCliente();
      else
        f.ValidaFornecedor();
      // The property's state wins over the party's.
      const db::Field& propriedade = n->FieldByName("ID_PROPRIEDADE_RURAL");
      // This comes after the validation because that writes the party's own state, and may also
      // have emptied the property when the new party has none.
      if (!propriedade.IsNull()) {
        // The state of the city of the property's postal code comes first, the property's own
        // state is the fallback. MAX reduces the result to a single value, which is null when
        // nothing is found, and then the party's state stays.
        const db::Value uf = Base().QueryValue(
            "SELECT /*PRG #1754*/ MAX(NVL(CI.UF, PR.UF)) FROM TALVO_VEN.V_PROPRIEDADE_RURAL PR"
            "  LEFT JOIN TALVO_FIN.CEP CP ON CP.CEP = PR.CEP LEFT JOIN TALVO_FIN.CIDADE CI ON CI.ID_CIDADE = CP.CODIGO_CIDADE"
            " WHERE PR.ID_PROPRIEDADE_RURAL = :P",
            {{"P", propriedade.Value()}});
        if (!uf.IsNull()) n->FieldByName("UF_CLIENTE_FORNECEDOR").SetValue(uf);
      }
      const double clienteAgora = Numero(n->FieldByName("CODIGO_CLIENTE"));
      const double fornecedorAgora = Numero(n->FieldByName("CODIGO_FORNECEDOR"));
      // AtualizaTransportadoraCTe makes the same comparison itself, so the old codes must still be
      // untouched when it is called. Null counts as 0, so a party going from empty to 10 is a
      // change.
      if (clienteAgora != f.v_codigo_cliente_old || fornecedorAgora != f.v_codigo_fornecedor_old)
        f.AtualizaTransportadoraCTe();
      // Stored after the carrier step, so leaving the edit again with the same party does not
      // propose the carrier a second time.
      f.v_codigo_cliente_old = clienteAgora;
      f.v_codigo_fornecedor_old = fornecedorAgora;
    }
  } catch (...) {
    // The closing work runs and the exception goes on, so that a refusal also stops the caller,
    // for example b_fornecedorClick before it clears the origin invoice.
    fim();
    throw;
  }
  fim();
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Exit(ui::Component*) { VerificaParte(*this, DBEdit1); }

void TF_Nota_Entrada_Detalhe_Novo::DBEdtCNPJPessoaExit(ui::Component*) { VerificaParte(*this, DBEdtCNPJPessoa); }

void TF_Nota_Entrada_Detalhe_Novo::ValidaFornecedor() {
  // Finds the supplier by code or CNPJ and fills the header from the record found. The header is
  // emptied first and filled only after the supplier has passed the inactive test, so a refused or
  // unknown supplier leaves no name, state or CNPJ behind.
  if (!Editando()) return;
  db::DataSet& n = *MainTable;
  const auto f = [&n](const char* c) -> db::Field& { return n.FieldByName(c); };
  const std::string codigoAtual = CodigoTexto(f("CODIGO_FORNECEDOR"));
  // With "10" on entry and still "10" now there is nothing to do. An empty or zero code goes on,
  // so that a supplier can be found by CNPJ while the header has no code yet.
  if (codigoAtual == vCGCFornecedorold && !codigoAtual.empty() && Numero(f("CODIGO_FORNECEDOR")) != 0) return;
  // 1. The client side and the expense contract.
  for (const char* c : {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "CODIGO_CLIENTE_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR",
                        "UF_CLIENTE_FORNECEDOR", "ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO",
                        "VENCIMENTO_PARCELA"})
    if (db::Field* campo = n.FindField(c)) campo->Clear();
  // 2. By the CNPJ typed when the CNPJ edit is left, else by the code.
  const bool porCnpj = ctrl == DBEdtCNPJPessoa || ctrl == edtCNPJTransparente;
  // Code and CNPJ are copied out here because the supplier fields are cleared before the result is
  // used. Searching by CNPJ sends 0 as the code, and searching by code takes nothing from the CNPJ
  // field.
  const db::Value codigo = porCnpj ? db::Value(0) : f("CODIGO_FORNECEDOR").Value();
  const db::Value cnpj = porCnpj ? db::Value(Texto(f("CGC_FORNECEDOR"))) : db::Value(std::string());
  struct Achado {
    db::Value codigo, nome, uf, cnpj, entidade;
  };
  std::vector<Achado> achados;
  {
    // The rows are copied into achados and the statement ends with this block, so it is no longer
    // open when a message or the chooser comes up.
    auto st = Base().Prepare(
        "SELECT /*PRG #1754*/ F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, F.UF, F.CGC, F.ID_ENTIDADE FROM TALVO_MAT.FORNECEDOR F"
        " WHERE F.CODIGO_FORNECEDOR = :CODIGO OR TALVO.SO_NUMERO(F.CGC) = TALVO.SO_NUMERO(:CNPJ)"
        " ORDER BY F.CODIGO_FORNECEDOR");
    // An empty code is bound as 0, not as null.
    st.BindAll({{"CODIGO", codigo.IsNull() ? db::Value(0) : codigo}, {"CNPJ", cnpj}});
    while (st.Step()) achados.push_back({st.Column(0), st.Column(1), st.Column(2), st.Column(3), st.Column(4)});
  }
  // 3. The supplier side.
  for (const char* c : {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR",
                        "CODIGO_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR", "CGC_FORNECEDOR"})
    f(c).Clear();
  // Nothing found leaves the party empty without a message. The property panel is still put right,
  // because VerificaParte ends with AjustaEditsTransparentes, which checks the property again.
  if (achados.empty()) return;
  const char* inativo = "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
  // Code and name are each written twice, to the supplier's own fields and to the fields shared by
  // client and supplier. ValidaCliente keeps the same pairs, so both sides must be changed
  // together.
  const auto poe = [&](const db::Value& cod, const db::Value& nome, const db::Value& uf, const db::Value& cgc) {
    f("CODIGO_FORNECEDOR").SetValue(cod);
    f("CODIGO_CLIENTE_FORNECEDOR").SetValue(cod);
    f("RAZAO_SOCIAL_FORNECEDOR").SetValue(nome);
    f("NOME_CLIENTE_FORNECEDOR").SetValue(nome);
    f("UF_CLIENTE_FORNECEDOR").SetValue(uf);
    f("CGC_FORNECEDOR").SetValue(cgc);
  };
  if (achados.size() == 1) {
    const Achado& a = achados.front();
    // Tested before anything is filled in, so the supplier fields cleared above stay empty after
    // the refusal.
    if (EntidadeInativa(a.entidade)) Para(inativo, ui::mtError);
    poe(a.codigo, a.nome, a.uf, a.cnpj);
  } else {
    // Branches under one CNPJ: the clerk picks one, and an inactive one is refused as typed.
    const FornecedorEscolhido e = EscolheFornecedorPorCNPJ(Texto(achados.front().cnpj));
    // A cancelled chooser brings back a null code. The inactive test is then skipped and the line
    // that fills the header writes nulls, which leaves the invoice without a supplier.
    if (!e.codigo.IsNull() &&
        EntidadeInativa(BuscaCampo("TALVO_MAT.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR", e.codigo)))
      Para(inativo, ui::mtError);
    // The CNPJ comes from the first row found, since the chooser listed the suppliers of that same
    // CNPJ. It is written only together with a chosen code.
    poe(e.codigo, e.nome, e.uf, e.codigo.IsNull() ? db::Value() : achados.front().cnpj);
  }
  // 7. The entity's country, type and property.
  auto st = Base().Prepare(
      "SELECT /*PRG #1754*/ P.CODIGO_PAIS, E.TIPO_ENTIDADE,"
      "       (SELECT COUNT(*) FROM TALVO_VEN.V_PROPRIEDADE_RURAL PR WHERE PR.ID_ENTIDADE = E.ID_ENTIDADE)"
      "  FROM TALVO_MAT.FORNECEDOR F JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE"
      "  LEFT JOIN TALVO_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS WHERE F.CODIGO_FORNECEDOR = :C");
  // After a cancelled choice the code is null and -1 is bound in its place. With no row found
  // achou stays false: the property panel is hidden and the plate has no mask.
  st.BindAll({{"C", f("CODIGO_FORNECEDOR").IsNull() ? db::Value(-1) : f("CODIGO_FORNECEDOR").Value()}});
  const bool achou = st.Step();
  // Column 2 is the number of properties of the entity, so one is enough to show the panel. Hiding
  // it also empties a property left from the former supplier.
  HabilitaPropriedadeRural(achou && Numero(st.Column(2)) > 0);
  // The plate mask depends on the supplier's country: code 55 gets "LLL 0A00", any other country
  // or none gets no mask, so its plates can be typed freely.
  DBEdit_Placa->SetEditMask(achou && Numero(st.Column(0)) == 55 ? "LLL 0A00" : "");
  db::Field& numero = f("NOTA_ENTRADA");
  // Suppliers of type E may have invoice numbers that do not fit the configured mask, so both
  // masks are removed. For the others they are set again from the parameters, which matters when
  // the clerk changes from a supplier of type E to another one.
  if (achou && Texto(st.Column(1)) == "E") {
    numero.DisplayFormat.clear();
    numero.EditMask.clear();
  } else if (F_Nota_Entrada_Novo && F_Nota_Entrada_Novo->Q_NotaEntradaParametro.Active() &&
             !F_Nota_Entrada_Novo->Q_NotaEntradaParametro.IsEmpty()) {
    // Reached only with the parameter query open and holding a row. Without it the number field
    // keeps the masks it has.
    const std::string mascara =
        Texto(F_Nota_Entrada_Novo->Q_NotaEntradaParametro.FieldByName("MASCARA_NUMERO_DOCUMENTO"));
    numero.DisplayFormat = mascara;
    numero.EditMask = mascara;
  }
}

TF_Nota_Entrada_Detalhe_Novo::FornecedorEscolhido TF_Nota_Entrada_Detalhe_Novo::EscolheFornecedorPorCNPJ(
    const std::string& cnpj) {
  // The default result has null fields and means that nobody was chosen; the caller tests the code
  // for null.
  FornecedorEscolhido r;
  // Column 1, the code, is returned; the search opens on column 2, the name, with the contains
  // operator, which helps when branches have names that begin alike.
  const db::Value codigo = Lista5(*this,
                                  "SELECT /*PRG #1754*/ F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\","
                                  " F.ENDERECO \"Endereço\", F.UF \"UF\" FROM TALVO_MAT.FORNECEDOR F"
                                  " WHERE TALVO.SO_NUMERO(F.CGC) = TALVO.SO_NUMERO(:CNPJ)",
                                  1, kContendo, 2, "Código", {{"CNPJ", db::Value(cnpj)}});
  if (codigo.IsNull()) return r;
  // The chooser gives back just the code, so state and name are read again by it.
  auto st = Base().Prepare(
      "SELECT /*PRG #1754*/ F.CODIGO_FORNECEDOR, F.UF, F.RAZAO_SOCIAL FROM TALVO_MAT.FORNECEDOR F"
      " WHERE F.CODIGO_FORNECEDOR = :C");
  st.BindAll({{"C", codigo}});
  if (st.Step()) r = {st.Column(0), st.Column(1), st.Column(2)};
  return r;
}

void TF_Nota_Entrada_Detalhe_Novo::ValidaCliente() {
  // Client counterpart of ValidaFornecedor, with two differences: it has no unchanged test, so
  // each exit reads the client again, and it offers no choice between clients with the same CNPJ.
  // With V_Carrega_CPF_CNPJ off it touches nothing.
  if (!V_Carrega_CPF_CNPJ || !Editando()) return;
  db::DataSet& n = *MainTable;
  const auto f = [&n](const char* c) -> db::Field& { return n.FieldByName(c); };
  for (const char* c : {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR",
                        "CODIGO_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR"})
    f(c).Clear();
  const bool porCnpj = ctrl == DBEdtCNPJPessoa || ctrl == edtCNPJTransparente;
  // Searching by CNPJ, or with no code typed, sends 0 as the code.
  const db::Value codigo = porCnpj || f("CODIGO_CLIENTE").IsNull() ? db::Value(0) : f("CODIGO_CLIENTE").Value();
  const db::Value cnpj = porCnpj ? db::Value(Texto(f("CGC_CLIENTE"))) : db::Value(std::string());
  auto st = Base().Prepare(
      "SELECT /*PRG #1754*/ C.CODIGO_CLIENTE, C.RAZAO_SOCIAL, C.UF, C.CGC, C.ID_ENTIDADE FROM TALVO_FIN.CLIENTE C"
      " WHERE C.CODIGO_CLIENTE = :CODIGO OR TALVO.SO_NUMERO(C.CGC) = TALVO.SO_NUMERO(:CNPJ)"
      " ORDER BY C.CODIGO_CLIENTE");
  st.BindAll({{"CODIGO", codigo}, {"CNPJ", cnpj}});
  // The first row in code order is taken. With clients 12 and 30 under one CNPJ, 12 goes into the
  // header.
  if (st.Step()) {
    if (EntidadeInativa(st.Column(4)))
      Para("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ui::mtError);
    f("CODIGO_CLIENTE").SetValue(st.Column(0));
    f("CODIGO_CLIENTE_FORNECEDOR").SetValue(st.Column(0));
    f("RAZAO_SOCIAL_CLIENTE").SetValue(st.Column(1));
    f("NOME_CLIENTE_FORNECEDOR").SetValue(st.Column(1));
    f("UF_CLIENTE_FORNECEDOR").SetValue(st.Column(2));
    f("CGC_CLIENTE").SetValue(st.Column(3).IsNull() ? db::Value() : db::Value(st.Column(3).AsString()));
  } else {
    // A client that is not found empties the whole party, including the code or CNPJ just typed,
    // so the header does not keep a number without a client.
    for (const char* c : {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "NOME_CLIENTE_FORNECEDOR",
                          "CODIGO_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR", "CGC_CLIENTE"})
      f(c).Clear();
  }
  // Runs last because it reads the client code as just settled: a null one hides the property
  // panel and empties its fields.
  VerificaPropriedadeCliente();
}

void TF_Nota_Entrada_Detalhe_Novo::AjustaEditsTransparentes() {
  // The placeholders are not shown and hidden but moved in front of or behind the real edits, so
  // just one of each pair can be seen and clicked.
  if (MainTable && MainTable->Active()) {
    const bool cliente = campoParte_ == "CODIGO_CLIENTE";
    // Both halves of the party must be empty. A typed CNPJ with no code yet is enough to keep the
    // placeholders at the back.
    const bool vazios = MainTable->FieldByName(campoParte_).IsNull() &&
                        Texto(MainTable->FieldByName(cliente ? "CGC_CLIENTE" : "CGC_FORNECEDOR")).empty();
    // With the focus in either edit both placeholders go back, so the clerk sees the caret in the
    // field. On an empty party they return once the focus has left both.
    const bool marcadores = vazios && !DBEdit1->Focused() && !DBEdtCNPJPessoa->Focused();
    for (ui::Edit* m : {edtCodTransparente, edtCNPJTransparente}) {
      if (marcadores) m->Widget()->raise();
      else m->Widget()->lower();
    }
    for (ui::DBEdit* e : {DBEdit1, DBEdtCNPJPessoa}) {
      if (marcadores) e->Widget()->lower();
      else e->Widget()->raise();
    }
  }
  // The property panel is checked on each call, so it also follows the party when an edit is just
  // entered or left. With a party in the header this costs one count query.
  VerificaPropriedadeRural();
}

// --- rural property ----------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::HabilitaPropriedadeRural(bool exibe) {
  // Hiding the panel while the invoice is being edited also empties the property, or the header
  // would keep one the clerk can no longer see. In browse the panel is hidden and the data is left
  // alone.
  if (!exibe && Editando()) {
    for (const char* c : {"ID_PROPRIEDADE_RURAL", "DESC_PROPRIEDADE_RURAL"})
      if (!MainTable->FieldByName(c).IsNull()) MainTable->FieldByName(c).Clear();
  }
  pnlPropriedade->SetVisible(exibe);
  DBEdit32->SetEnabled(exibe);
  DBEdit32->SetReadOnly(!exibe);
  b_propriedade->SetEnabled(exibe);
}

namespace {

// tabela and chave are joined into the statement as text, so pass fixed names as the two callers
// below do; the code itself is bound. A null code answers false without a query.
bool TemPropriedade(const char* tabela, const char* chave, const db::Field& codigo) {
  if (codigo.IsNull()) return false;
  return Numero(Base().QueryValue(std::string("SELECT /*PRG #1754*/ COUNT(*) FROM ") + tabela +
                                      " P JOIN TALVO_VEN.V_PROPRIEDADE_RURAL PR ON PR.ID_ENTIDADE = P.ID_ENTIDADE"
                                      " WHERE P." + chave + " = :C",
                                  {{"C", codigo.Value()}})) > 0;
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::VerificaPropriedadeFornecedor() {
  if (MainTable)
    HabilitaPropriedadeRural(TemPropriedade("TALVO_MAT.FORNECEDOR", "CODIGO_FORNECEDOR", MainTable->FieldByName("CODIGO_FORNECEDOR")));
}

void TF_Nota_Entrada_Detalhe_Novo::VerificaPropriedadeCliente() {
  if (MainTable)
    HabilitaPropriedadeRural(TemPropriedade("TALVO_FIN.CLIENTE", "CODIGO_CLIENTE", MainTable->FieldByName("CODIGO_CLIENTE")));
}

void TF_Nota_Entrada_Detalhe_Novo::VerificaPropriedadeRural() {
  // The comparison ignores case. Anything other than the supplier's code field is treated as a
  // client.
  if (QString::fromStdString(campoParte_).compare("codigo_fornecedor", Qt::CaseInsensitive) == 0)
    VerificaPropriedadeFornecedor();
  else
    VerificaPropriedadeCliente();
}

void TF_Nota_Entrada_Detalhe_Novo::b_propriedadeClick(ui::Component*) {
  if (!MainTable) return;
  Foca(DBEdit32);
  db::DataSet& n = *MainTable;
  const bool cliente = campoParte_ == "CODIGO_CLIENTE";
  // The properties hang on the entity, not on the client or supplier code, so the code is first
  // turned into its entity. Without one, -1 is bound in the list below.
  const db::Value entidade = BuscaCampo(cliente ? "TALVO_FIN.CLIENTE" : "TALVO_MAT.FORNECEDOR", "ID_ENTIDADE",
                                        campoParte_, n.FieldByName(campoParte_).Value());
  const db::Value v = Lista5(*this,
                             "SELECT /*PRG #1754*/ PR.ID_PROPRIEDADE_RURAL \"Código\", PR.INSCRICAO_PRODUTOR \"Inscrição\","
                             " PR.DESCRICAO \"Nome\", PR.ENDERECO \"Endereço\" FROM TALVO_VEN.V_PROPRIEDADE_RURAL PR"
                             " WHERE PR.ID_ENTIDADE = :ID_ENTIDADE",
                             1, kIniciado, 4, "Código", {{"ID_ENTIDADE", entidade.IsNull() ? db::Value(-1) : entidade}});
  if (v.IsNull()) return;
  if (!Editando()) n.Edit();
  n.FieldByName("ID_PROPRIEDADE_RURAL").SetValue(v);
  DBEdit32->Refresh();
  // The exit fills in the description and the state of the property just picked.
  DBEdit32Exit(DBEdit32);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit32Exit(ui::Component*) {
  if (!Editando()) return;
  db::DataSet& n = *MainTable;
  const db::Field& propriedade = n.FieldByName("ID_PROPRIEDADE_RURAL");
  // Without a property just the description is emptied; the state in the header is left as it is.
  if (propriedade.IsNull()) {
    n.FieldByName("DESC_PROPRIEDADE_RURAL").Clear();
    return;
  }
  auto st = Base().Prepare(
      "SELECT /*PRG #1754*/ PR.DESCRICAO, NVL(CI.UF, PR.UF) FROM TALVO_VEN.V_PROPRIEDADE_RURAL PR"
      "  LEFT JOIN TALVO_FIN.CEP CP ON CP.CEP = PR.CEP LEFT JOIN TALVO_FIN.CIDADE CI ON CI.ID_CIDADE = CP.CODIGO_CIDADE"
      " WHERE PR.ID_PROPRIEDADE_RURAL = :P");
  st.BindAll({{"P", propriedade.Value()}});
  if (!st.Step()) return;
  // The property's state replaces the party's. It is found as in VerificaParte, by the city of the
  // postal code first, so both places must use the same rule or the state would change with the
  // edit last left.
  n.FieldByName("UF_CLIENTE_FORNECEDOR").SetValue(st.Column(1));
  n.FieldByName("DESC_PROPRIEDADE_RURAL").SetValue(st.Column(0));
}

// --- carrier of a CT-e --------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::AtualizaTransportadoraCTe() {
  // The carrier is proposed only for an invoice being edited, with model 57 and the transport tab
  // visible.
  if (!Editando() || Texto(MainTable->FieldByName("CODIGO_MODELO_DOCUMENTO")) != "57" || !tbsTransporte->TabVisible())
    return;
  db::DataSet& n = *MainTable;
  const double cliente = Numero(n.FieldByName("CODIGO_CLIENTE"));
  const double fornecedor = Numero(n.FieldByName("CODIGO_FORNECEDOR"));
  // Stops when the party is the one last handled. DBEdtModeloDocumentoExit sets the old codes to
  // -1 to get past this line when the model changes and the party does not.
  if (cliente == v_codigo_cliente_old && fornecedor == v_codigo_fornecedor_old) return;
  // A client in the header goes before a supplier, and it also decides which table the query below
  // joins.
  const bool deCliente = !n.FieldByName("CODIGO_CLIENTE").IsNull();
  const double parte = deCliente ? cliente : fornecedor;
  db::Field& transportadora = n.FieldByName("SEQUENCIAL_TRANSPORTADORA");
  const bool insere = n.State() == db::DataSetState::Insert;
  // Without a party a new invoice loses the carrier proposed for the former one. A stored invoice
  // keeps its carrier.
  if (parte <= 0) {
    if (insere && !transportadora.IsNull()) {
      transportadora.Clear();
      n.FieldByName("RAZAO_SOCIAL").Clear();
    }
    return;
  }
  // The carrier registered for the party's own entity.
  const db::Value achada = Base().QueryValue(
      std::string("SELECT /*PRG #1754*/ MIN(T.SEQUENCIAL_TRANSPORTADORA) FROM TALVO_VEN.TRANSPORTADORA T"
                  " JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE JOIN ") +
          (deCliente ? "TALVO_FIN.CLIENTE P ON P.ID_ENTIDADE = E.ID_ENTIDADE WHERE P.CODIGO_CLIENTE = :P"
                     : "TALVO_MAT.FORNECEDOR P ON P.ID_ENTIDADE = E.ID_ENTIDADE WHERE P.CODIGO_FORNECEDOR = :P"),
      {{"P", db::Value(parte)}});
  if (achada.IsNull()) {
    // A party with no carrier registered for its entity leaves the field empty.
    transportadora.Clear();
  } else if (Numero(achada) != Numero(transportadora)) {
    // The question comes last, so it is asked only when a stored invoice already has another
    // carrier. Carrier 7 with 9 found asks when editing; on a new invoice, or with the field
    // empty, 9 goes in at once.
    if (insere || transportadora.IsNull() ||
        ui::MessageDlg("Deseja alterar a Transportadora da aba de Transporte ?", ui::mtConfirmation, ui::mbYesNo) ==
            ui::mrYes)
      transportadora.SetValue(achada);
  }
  // The carrier edit's exit runs after each of these outcomes, also when the clerk answered no.
  DBEdit13Exit(DBEdit13);
}

// --- company, currency, requester ----------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::b_empresaClick(ui::Component*) {
  if (!MainTable) return;
  Foca(DBEdit_Empresa);
  // The list offers the companies for which PERMISSAO_EMPRESA gives 1. DBEdit5Exit applies the
  // same condition, so a company typed by hand passes the same test as a picked one.
  const db::Value v = Lista(*this,
                            "SELECT /*PRG #1754*/ E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\""
                            "  FROM TALVO_FIS.EMPRESA E WHERE TALVO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1"
                            " ORDER BY E.CODIGO_EMPRESA",
                            1, false);
  if (v.IsNull()) return;
  if (!Editando()) MainTable->Edit();
  MainTable->FieldByName("CODIGO_EMPRESA").SetValue(v);
  DBEdit_Empresa->Refresh();
  DBEdit5Exit(DBEdit_Empresa);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit5Exit(ui::Component*) {
  if (!Editando()) return;
  db::DataSet& n = *MainTable;
  db::Field& empresa = n.FieldByName("CODIGO_EMPRESA");
  auto st = Base().Prepare(
      "SELECT /*PRG #1754*/ E.RAZAO_SOCIAL, E.UF, E.CODIGO_PAIS FROM TALVO_FIS.EMPRESA E"
      " WHERE E.CODIGO_EMPRESA = :E AND TALVO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1");
  // An empty company is bound as -1 and ends in the refusal below, so this field cannot be left
  // empty while editing.
  st.BindAll({{"E", empresa.IsNull() ? db::Value(-1) : empresa.Value()}});
  if (!st.Step()) {
    // Clearing and focusing come before the message, because Para does not return.
    empresa.Clear();
    Foca(DBEdit_Empresa);
    Para("Empresa não permitida ou não cadastrada!", ui::mtError);
  }
  n.FieldByName("RAZAO_SOCIAL_EMPRESA").SetValue(st.Column(0));
  n.FieldByName("UF_EMPRESA").SetValue(st.Column(1));
  n.FieldByName("CODIGO_PAIS").SetValue(st.Column(2));
  ExibeConsultaSefaz();
  // The access key was typed while another company may have been in the header. The remembered key
  // and the error flag are reset first, so the key's exit starts again without the earlier result.
  if (!Texto(n.FieldByName("CHAVE_ACESSO_NFE")).empty()) {
    v_ChaveAcessoNfe.clear();
    ErroChaveAcessoSefaz = "N";
    DBEdit_ChaveAcessoNFeExit(DBEdit_ChaveAcessoNFe);
  }
}

void TF_Nota_Entrada_Detalhe_Novo::b_moedaClick(ui::Component*) {
  if (!MainTable) return;
  Foca(DBEdit31);
  const db::Value v = Lista(*this,
                            "SELECT /*PRG #1754*/ I.DESCRICAO \"Descrição\", I.CODIGO_INDICE \"Código\""
                            "  FROM TALVO_FIN.INDICE I ORDER BY I.DESCRICAO",
                            2, false);
  if (v.IsNull()) return;
  if (!Editando()) MainTable->Edit();
  // The code is stored as text, and DBEdit31Exit turns it into a number to look it up.
  MainTable->FieldByName("CODIGO_INDICE").SetAsString(Texto(v));
  DBEdit31->Refresh();
  DBEdit31Exit(DBEdit31);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit31Exit(ui::Component*) {
  if (!Editando()) return;
  db::DataSet& n = *MainTable;
  double codigo = 0;
  // Text that is not a number empties the description without a message, and no query is made for
  // it.
  const bool numero = db::TryStrToFloat(Texto(n.FieldByName("CODIGO_INDICE")), codigo);
  n.FieldByName("DESCRICAO_INDICE")
      .SetValue(numero ? BuscaCampo("TALVO_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", db::Value(codigo)) : db::Value());
}

void TF_Nota_Entrada_Detalhe_Novo::b_solicitanteClick(ui::Component*) {
  if (!MainTable) return;
  Foca(DBEdit11);
  const db::Value v = Lista(*this,
                            "SELECT /*PRG #1754*/ F.NOME \"Nome\", F.CODIGO_FUNCIONARIO \"Código\""
                            "  FROM TALVO_RH.FUNCIONARIO F JOIN TALVO_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE"
                            " WHERE UPPER(F.NOME) LIKE :WORDSEARCH ORDER BY F.NOME",
                            2, true);
  if (v.IsNull()) return;
  if (!Editando()) MainTable->Edit();
  MainTable->FieldByName("CODIGO_FUNCIONARIO").SetValue(v);
  DBEdit11->Refresh();
  DBEdit11Exit(DBEdit11);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit11Exit(ui::Component*) {
  if (!Editando()) return;
  db::DataSet& n = *MainTable;
  const db::Field& codigo = n.FieldByName("CODIGO_FUNCIONARIO");
  // Both stay null for an empty or unknown code, so the line below the query empties the name and
  // the check ends without a message.
  db::Value nome, entidade;
  if (!codigo.IsNull()) {
    auto st = Base().Prepare(
        "SELECT /*PRG #1754*/ F.NOME, F.ID_ENTIDADE FROM TALVO_RH.FUNCIONARIO F WHERE F.CODIGO_FUNCIONARIO = :C");
    st.BindAll({{"C", codigo.Value()}});
    if (st.Step()) {
      nome = st.Column(0);
      entidade = st.Column(1);
    }
  }
  n.FieldByName("NOME").SetValue(nome);
  if (Texto(nome).empty()) return;
  // Reached only with an employee found and a name present, so an empty requester is not tested
  // for being inactive.
  if (EntidadeInativa(entidade))
    Para("Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ui::mtError);
}

// --- commission and freight closings --------------------------------------------------------------------

namespace {

// True means that there is no supplier and the clerk has been told, so callers leave at once. The
// closings are listed by supplier, and without one there would be nothing to filter by.
bool SemFornecedor(TF_Nota_Entrada_Detalhe_Novo& f) {
  if (!f.MainTable->FieldByName("CODIGO_FORNECEDOR").IsNull()) return false;
  ui::MessageDlg("Informe o Fornecedor!", ui::mtWarning, ui::mbOK);
  if (f.DBEdit1->Enabled()) f.Foca(f.DBEdit1);
  return true;
}

db::Value Sequencial(db::DataSet& n) {
  const db::Field& s = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA");
  // A new invoice has no sequence yet and 0 takes its place. With a null bound, "<>
  // :SEQUENCIAL_NOTA_ENTRADA" would be true for no row, NOT EXISTS would hold, and closings
  // settled by other invoices would pass as free.
  return s.IsNull() ? db::Value(0) : s.Value();
}

// The closing is not kept: emptied, and the clerk types it again.
[[noreturn]] void RecusaFechamento(TF_Nota_Entrada_Detalhe_Novo& f, const char* campo, ui::DBEdit* edit,
                                   const std::string& texto) {
  f.MainTable->FieldByName(campo).Clear();
  f.Foca(edit);
  Para(texto);
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::SbtContaCorrenteClick(ui::Component*) {
  if (!MainTable || SemFornecedor(*this) || !valida_comissao) return;
  db::DataSet& n = *MainTable;
  // The ID_CONTA_CORRENTE_AGENTE is column 4, hence the 4 as result column. TRUNC takes the time
  // off the configured start, so closings of the whole start day are listed.
  const db::Value v = Lista5(
      *this,
      std::string("SELECT /*PRG #1754*/ CC.CODIGO_REPRESENTANTE \"Código Representante\", R.NOME_FANTASIA \"Nome Fantasia\","
                  " CC.VALOR_COMISSAO \"Valor\", CC.ID_CONTA_CORRENTE_AGENTE \"Código Fechamento Comissão\"") +
          kFechamentoVenda +
          " AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"
          " AND CC.DATA_CRIACAO >= (SELECT TRUNC(C.INICIO_FECHAMENTO_COMISSAO) FROM TALVO.CONFIG_TALVO C)",
      4, kIniciado, 1, "Código Fechamento Comissão",
      {{"SEQUENCIAL_NOTA_ENTRADA", Sequencial(n)}, {"CODIGO_FORNECEDOR", n.FieldByName("CODIGO_FORNECEDOR").Value()}});
  if (v.IsNull()) return;
  if (!Editando()) n.Edit();
  n.FieldByName("ID_CONTA_CORRENTE_AGENTE").SetValue(v);
  DBContaCorrente->Refresh();
  DBContaCorrenteExit(DBContaCorrente);
}

void TF_Nota_Entrada_Detalhe_Novo::DBContaCorrenteExit(ui::Component*) {
  if (!MainTable || !valida_comissao) return;
  db::DataSet& n = *MainTable;
  const db::Field& fechamento = n.FieldByName("ID_CONTA_CORRENTE_AGENTE");
  if (fechamento.IsNull()) return;
  // The start is compared with its time here: a closing of the start day made before it is refused.
  auto st = Base().Prepare(std::string("SELECT /*PRG #1754*/ F.CODIGO_FORNECEDOR") + kFechamentoVenda +
                           " AND CC.ID_CONTA_CORRENTE_AGENTE = :ID"
                           " AND CC.DATA_CRIACAO >= (SELECT C.INICIO_FECHAMENTO_COMISSAO FROM TALVO.CONFIG_TALVO C)");
  st.BindAll({{"SEQUENCIAL_NOTA_ENTRADA", Sequencial(n)}, {"ID", fechamento.Value()}});
  // The two flags separate the two messages. One closing can give several rows when the
  // representative's entity has more than one supplier: with rows for 10 and 12, a header with 12
  // is accepted. A representative without a supplier still gives a row, through the LEFT JOIN, so
  // the closing counts as found.
  bool deste = false, achou = false;
  while (st.Step()) {
    achou = true;
    if (Numero(st.Column(0)) == Numero(n.FieldByName("CODIGO_FORNECEDOR"))) deste = true;
  }
  if (!achou)
    RecusaFechamento(*this, "ID_CONTA_CORRENTE_AGENTE", DBContaCorrente,
                     "Comissão de Fechamento inválida ou não foi fechada a comissão!");
  if (!deste)
    RecusaFechamento(*this, "ID_CONTA_CORRENTE_AGENTE", DBContaCorrente,
                     "Fornecedor informado na nota diferente do representante informado no fechamento da comissão!");
}

void TF_Nota_Entrada_Detalhe_Novo::b_comissaoentidadeClick(ui::Component*) {
  if (!MainTable || SemFornecedor(*this) || !(valida_comissao_compra || valida_fechamento_frete_compra)) return;
  db::DataSet& n = *MainTable;
  // These closings are kept by entity, so the supplier's code is turned into its entity for the
  // filter.
  const db::Value entidade =
      BuscaCampo("TALVO_MAT.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR", n.FieldByName("CODIGO_FORNECEDOR").Value());
  // The type is CG for purchase commission and FG for purchase freight. If both flags are on,
  // commission wins, and DBE_ComissaoEntidadeExit must choose the same way or a picked closing
  // would be refused.
  const db::Value v = Lista5(
      *this,
      std::string("SELECT /*PRG #1754*/ CE.ID_ENTIDADE \"Código Entidade\", E.FANTASIA \"Nome Fantasia\","
                  " CE.VALOR \"Valor\", CE.ID_CONTA_CORRENTE_ENTIDADE \"Código Fechamento Comissão\"") +
          kFechamentoEntidade +
          " AND CE.ID_ENTIDADE = :ID_ENTIDADE"
          " AND CE.DATA_CRIACAO >= (SELECT TRUNC(C.INI_FECHAMENTO_COMISSAO_COMPRA) FROM TALVO.CONFIG_TALVO C)",
      4, kIniciado, 1, "Código Fechamento Comissão",
      {{"SEQUENCIAL_NOTA_ENTRADA", Sequencial(n)}, {"TIPO", db::Value(valida_comissao_compra ? "CG" : "FG")},
       {"ID_ENTIDADE", entidade.IsNull() ? db::Value(-1) : entidade}});
  if (v.IsNull()) return;
  if (!Editando()) n.Edit();
  n.FieldByName("ID_CONTA_CORRENTE_ENTIDADE").SetValue(v);
  DBE_ComissaoEntidade->Refresh();
  DBE_ComissaoEntidadeExit(DBE_ComissaoEntidade);
}

void TF_Nota_Entrada_Detalhe_Novo::DBE_ComissaoEntidadeExit(ui::Component*) {
  if (!MainTable || !(valida_comissao_compra || valida_fechamento_frete_compra)) return;
  db::DataSet& n = *MainTable;
  const db::Field& fechamento = n.FieldByName("ID_CONTA_CORRENTE_ENTIDADE");
  if (fechamento.IsNull()) return;
  const bool compra = valida_comissao_compra;
  // Found under the conditions, and of the entity of the header's supplier or not.
  auto r = Base().Prepare(
      std::string("SELECT /*PRG #1754*/ (SELECT MIN(F.CODIGO_FORNECEDOR) FROM TALVO_MAT.FORNECEDOR F"
                  " WHERE F.ID_ENTIDADE = CE.ID_ENTIDADE AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR) DESTE") +
      kFechamentoEntidade +
      " AND CE.ID_CONTA_CORRENTE_ENTIDADE = :ID"
      " AND CE.DATA_CRIACAO >= (SELECT C.INI_FECHAMENTO_COMISSAO_COMPRA FROM TALVO.CONFIG_TALVO C)");
  // An empty supplier goes in as -1.
  r.BindAll({{"SEQUENCIAL_NOTA_ENTRADA", Sequencial(n)}, {"TIPO", db::Value(compra ? "CG" : "FG")},
             {"ID", fechamento.Value()},
             {"CODIGO_FORNECEDOR", n.FieldByName("CODIGO_FORNECEDOR").IsNull()
                                       ? db::Value(-1)
                                       : n.FieldByName("CODIGO_FORNECEDOR").Value()}});
  if (!r.Step())
    RecusaFechamento(*this, "ID_CONTA_CORRENTE_ENTIDADE", DBE_ComissaoEntidade,
                     std::string("Código de Fechamento não Localizado!\rVerifique se ") +
                         (compra ? "a Comissão Compra foi fechada ou " : "o Frete Compra foi fechado ou ") +
                         "\rSe este fechamento já foi relacionado a um outra Nota Entrada ou "
                         "\rSe está setado a Data de Início do Processo de Fechamento de " +
                         (compra ? "Comissão de Compra" : "Frete Compra") +
                         " no Config do Sistema ou "
                         "\rSe a Espécie de Comissão de Fechamento está configurada para gerar título a pagar!");
  // A row was found, so the closing itself is valid and just the supplier is wrong; hence the
  // separate message.
  if (r.Column(0).IsNull())
    RecusaFechamento(*this, "ID_CONTA_CORRENTE_ENTIDADE", DBE_ComissaoEntidade,
                     "Fornecedor informado na nota diferente da entidade informada no fechamento da comissão!");
}

// --- physical receipt ---------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton7Click(ui::Component*) {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  // Receptions are kept by entity and company, so both come from the header.
  const db::Value entidade =
      BuscaCampo("TALVO_MAT.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR", n.FieldByName("CODIGO_FORNECEDOR").Value());
  // kRecepcaoLivre excludes receptions taken by number and series; the condition added here
  // excludes those another invoice already points to by ID_RECEPCAO_PRODUTO.
  const db::Value v = Lista5(
      *this,
      std::string("SELECT /*PRG #1754*/ R.ID_RECEPCAO_PRODUTO \"Código Recepção\", R.DATA_RECEPCAO \"Data\","
                  " R.NUMERO_NOTA_ENTRADA \"Nº Romaneio\"") +
          kRecepcaoLivre +
          " AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA N2 WHERE N2.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO)",
      1, kIniciado, 1, "Código Recepção",
      {{"CODIGO_EMPRESA", n.FieldByName("CODIGO_EMPRESA").Value()},
       {"ID_ENTIDADE", entidade.IsNull() ? db::Value(-1) : entidade}});
  if (v.IsNull()) return;
  if (!Editando()) n.Edit();
  n.FieldByName("ID_RECEPCAO_PRODUTO").SetValue(v);
  DBEdit16->Refresh();
  DBEdit16Exit(DBEdit16);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit16Exit(ui::Component*) {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  db::Field& recepcao = n.FieldByName("ID_RECEPCAO_PRODUTO");
  if (recepcao.IsNull()) return;
  // A reception of another invoice is refused, but an edited invoice keeps the one it stored.
  const bool mantida = n.State() == db::DataSetState::Edit && Numero(recepcao.OldValue()) == Numero(recepcao);
  const db::Value entidade =
      BuscaCampo("TALVO_MAT.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR", n.FieldByName("CODIGO_FORNECEDOR").Value());
  // For a kept reception the reference test must be left out: the stored invoice itself points to
  // the reception, so the test would find that row and refuse the invoice's own receipt. The
  // conditions of kRecepcaoLivre apply in both cases.
  const std::string sql = std::string("SELECT /*PRG #1754*/ COUNT(*)") + kRecepcaoLivre +
                          " AND R.ID_RECEPCAO_PRODUTO = :ID" +
                          (mantida ? "" : " AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA N2"
                                          " WHERE N2.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO)");
  const bool valida = Numero(Base().QueryValue(sql, {{"CODIGO_EMPRESA", n.FieldByName("CODIGO_EMPRESA").Value()},
                                                     {"ID_ENTIDADE", entidade.IsNull() ? db::Value(-1) : entidade},
                                                     {"ID", recepcao.Value()}})) > 0;
  if (valida) return;
  // The check also runs on an invoice in browse, so the dataset goes into edit before the field
  // can be emptied.
  if (!Editando()) n.Edit();
  recepcao.Clear();
  Foca(DBEdit16);
  Para("Recepção do Produto não informada no Sistema!");
}

// --- document identity ---------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::B_ModeloDocumentoClick(ui::Component*) {
  if (!MainTable) return;
  Foca(DBEdit_Modelo);
  const db::Value v = Lista(*this,
                            "SELECT /*PRG #1754*/ M.CODIGO \"Código\", M.DESCRICAO \"Descrição\""
                            "  FROM TALVO_FIS.MODELO_DOCUMENTO_EFD M WHERE UPPER(M.DESCRICAO) LIKE :WORDSEARCH"
                            " ORDER BY M.CODIGO",
                            1, true);
  if (v.IsNull()) return;
  if (!Editando()) MainTable->Edit();
  MainTable->FieldByName("CODIGO_MODELO_DOCUMENTO").SetAsString(Texto(v));
  DBEdit_Modelo->Refresh();
  DBEdtModeloDocumentoExit(DBEdit_Modelo);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdtModeloDocumentoExit(ui::Component*) {
  if (!Editando()) return;
  db::DataSet& n = *MainTable;
  const std::string modelo = Texto(n.FieldByName("CODIGO_MODELO_DOCUMENTO"));
  const auto transporte = [](const std::string& m) { return m == "57" || m == "63" || m == "67"; };
  // An empty model clears what was looked up and skips the tab changes, but the access key rules
  // at the end still run.
  if (modelo.empty()) {
    n.FieldByName("DESCRICAO_MODELO_DOCUMENTO").Clear();
    n.FieldByName("ID_MODELO_DOCUMENTO_EFD").Clear();
  } else {
    auto st = Base().Prepare(
        "SELECT /*PRG #1754*/ M.DESCRICAO, M.ID_MODELO_DOCUMENTO_EFD FROM TALVO_FIS.MODELO_DOCUMENTO_EFD M"
        " WHERE M.CODIGO = :CODIGO");
    st.BindAll({{"CODIGO", db::Value(modelo)}});
    // An unknown model ends the handler here, so the tabs, the carrier and the remembered model
    // stay as they were for the last valid one.
    if (!st.Step()) {
      n.FieldByName("DESCRICAO_MODELO_DOCUMENTO").Clear();
      n.FieldByName("ID_MODELO_DOCUMENTO_EFD").Clear();
      Foca(DBEdit_Modelo);
      Para("Modelo do Documento inválido ou não cadastrado!");
    }
    n.FieldByName("DESCRICAO_MODELO_DOCUMENTO").SetValue(st.Column(0));
    n.FieldByName("ID_MODELO_DOCUMENTO_EFD").SetValue(st.Column(1));
    ExibeAbaEnergia();
    // The tab and carrier work is done only when the model really changed. Leaving the edit again
    // with the same model must not reset what the clerk has typed on the transport tab since.
    if (modelo != v_codigo_modelo_documento_old) {
      if (transporte(modelo) || NFeEstorno == 1) {
        // The plate mask is set only when the tab first appears, so going from 57 to 67 keeps the
        // mask it has.
        if (!tbsTransporte->TabVisible()) {
          tbsTransporte->SetTabVisible(true);
          DBEdit_Placa->SetEditMask("LLL 0A00");
        }
        AplicaTransporteCategoria();
      } else {
        tbsTransporte->SetTabVisible(false);
        // The freight fields are emptied only when coming from one of the three transport models.
        // From 57 to 55 they go; from 55 to 01 they stay.
        if (transporte(v_codigo_modelo_documento_old))
          for (const char* c : {"TIPO_FRETE", "CODIGO_MODALIDADE_TRANSPORTE", "DESCRICAO_MODALIDADE_TRANSP"})
            n.FieldByName(c).Clear();
      }
      exibePageControlInferior();
      // -1 cannot equal the codes in the header, not even the 0 that stands for none, so the
      // carrier is proposed again for the same party. The real codes are put back right after the
      // call, and from then on only a change of party counts.
      v_codigo_cliente_old = v_codigo_fornecedor_old = -1;
      AtualizaTransportadoraCTe();
      v_codigo_cliente_old = Numero(n.FieldByName("CODIGO_CLIENTE"));
      v_codigo_fornecedor_old = Numero(n.FieldByName("CODIGO_FORNECEDOR"));
      v_codigo_modelo_documento_old = modelo;
    }
  }
  // Needs ID_MODELO_DOCUMENTO_EFD as just written above, so it must stay after the lookup.
  AplicaRegraChaveAcesso();
  ExibeConsultaSefaz();
  // The panel's visibility is read after ExibeConsultaSefaz has run. When it shows, the key is
  // checked again from a clean state, as after a change of company.
  if (pnlConsultaSefaz->Visible()) {
    v_ChaveAcessoNfe.clear();
    ErroChaveAcessoSefaz = "N";
    DBEdit_ChaveAcessoNFeExit(DBEdit_ChaveAcessoNFe);
  }
  // An access key error counts for model 55 alone. This stays last, since the key's exit just
  // above runs before it and the flag must be "N" for the other models whatever it did.
  if (modelo != "55") ErroChaveAcessoSefaz = "N";
}

void TF_Nota_Entrada_Detalhe_Novo::AplicaRegraChaveAcesso() {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  const db::Field& modelo = n.FieldByName("ID_MODELO_DOCUMENTO_EFD");
  const bool eletronico =
      !modelo.IsNull() &&
      Numero(BuscaCampo("TALVO_FIS.MODELO_DOCUMENTO_EFD", "ELETRONICO", "ID_MODELO_DOCUMENTO_EFD", modelo.Value())) == 1;
  // The key can be typed only for an electronic model on an invoice with IMPRIME_NOTA at 0. A null
  // there counts as 0, and an invoice without a model is locked.
  const bool livre = Numero(n.FieldByName("IMPRIME_NOTA")) == 0 && eletronico;
  DBEdit_ChaveAcessoNFe->SetEnabled(livre);
  // The colour call takes the opposite flag, true for a locked edit, while SetEnabled takes true
  // for a free one.
  ui::ApplyEditColor(DBEdit_ChaveAcessoNFe->Widget(), !livre);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit3Exit(ui::Component*) {
  if (!Editando()) return;
  db::DataSet& n = *MainTable;
  const std::string serie = Texto(n.FieldByName("SERIE"));
  const std::string modelo = Texto(n.FieldByName("CODIGO_MODELO_DOCUMENTO"));
  // Without a series or a model there is nothing to format, and a model without a format keeps the
  // series as typed.
  if (serie.empty() || modelo.empty()) return;
  const db::Value formato = BuscaCampo("TALVO_FIS.MODELO_DOCUMENTO_EFD", "FORMATO_SERIE", "CODIGO", db::Value(modelo));
  if (Texto(formato).empty()) return;
  // The database converts the typed series and prints it in the model's format; a series that is
  // not a number is refused by the conversion as typed.
  const db::Value formatada = Base().QueryValue(
      "SELECT /*PRG #1754*/ LTRIM(TO_CHAR(TO_NUMBER(:SERIE), :FORMATO)) FROM DUAL",
      {{"SERIE", db::Value(serie)}, {"FORMATO", db::Value(Texto(formato))}});
  // With the format "000" a typed 1 becomes 001: TO_CHAR leaves a blank in front for the sign and
  // LTRIM takes it off. Leaving the field again turns 001 into 1 and back into 001, so repeated
  // exits change nothing.
  n.FieldByName("SERIE").SetValue(formatada);
  DBEdit_Serie->Refresh();
}

void TF_Nota_Entrada_Detalhe_Novo::DataEnter(ui::DBDateEdit* caixa, const std::string& nome) {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  bool travada = false;
  // The query runs only when the parameter is on and the invoice has IMPRIME_NOTA at 1; in the
  // other cases the date is free without asking the database.
  if (FsolicitarBoletimOcorrencia == 1 && Numero(n.FieldByName("IMPRIME_NOTA")) == 1) {
    // The query is closed first so that it runs again with this invoice's sequence and does not
    // answer for the one shown before.
    Q_BO.Close();
    Q_BO.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    Q_BO.Open();
    travada = !Q_BO.IsEmpty();
  }
  if (travada)
    ui::MessageDlg("Não é possível alterar a \"" + nome + "\", pois existe Boletim de Ocorrencia vinculado na Nota de Entrada ",
                   ui::mtWarning, ui::mbOK);
  // Set on both outcomes, so a date locked for one invoice is opened again for the next.
  caixa->SetReadOnly(travada);
}

void TF_Nota_Entrada_Detalhe_Novo::DBDateEdit_EntradaExit(ui::Component*) {
  // Tested again when the entry date is left, and shown only while both conditions hold.
  GRB_RegraFinanceira->SetVisible(FsolicitarBoletimOcorrencia == 1 && DevolucaoFinanceiraVigente());
}

void TF_Nota_Entrada_Detalhe_Novo::b_NF_OrigemClick(ui::Component*) {
  if (!MainTable) return;
  Foca(dbNFOrigem);
  db::DataSet& n = *MainTable;
  const bool cliente = campoParte_ == "CODIGO_CLIENTE";
  const db::Field& parte = n.FieldByName(campoParte_);
  // Both statements keep the access key as column 5, the one the chooser returns. A new column
  // must go after it, as the CGC of the supplier list does.
  std::string sql =
      cliente ? "SELECT /*PRG #1754*/ N.NOTA_ENTRADA \"N° NF\", N.SERIE \"Série\","
                " NVL(N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR) \"Cliente\", NVL(C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) \"Razão Social\","
                " N.CHAVE_ACESSO_NFE \"Chave NF\""
              : "SELECT /*PRG #1754*/ N.NOTA_ENTRADA \"N° NF\", N.SERIE \"Série\","
                " NVL(N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE) \"Fornecedor\", NVL(F.RAZAO_SOCIAL, C.RAZAO_SOCIAL) \"Razão Social\","
                " N.CHAVE_ACESSO_NFE \"Chave NF\", NVL(F.CGC, C.CGC) \"CGC\"";
  sql += " FROM TALVO_MAT.NOTA_ENTRADA N"
         " JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA T ON T.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
         " LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
         " LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
         " WHERE N.CODIGO_EMPRESA = :CODIGO_EMPRESA AND N.SEQUENCIAL_NOTA_ENTRADA <> :SEQUENCIAL_NOTA_ENTRADA";
  // The invoice itself is left out of the list; for a new one Sequencial gives 0.
  db::Params p{{"CODIGO_EMPRESA", n.FieldByName("CODIGO_EMPRESA").Value()}, {"SEQUENCIAL_NOTA_ENTRADA", Sequencial(n)}};
  // Condition and parameter are added together, so the statement has no :PARTE without a value.
  // With no party in the header all the company's invoices are offered, and the chosen one brings
  // its party along.
  if (!parte.IsNull()) {
    sql += cliente ? " AND N.CODIGO_CLIENTE = :PARTE" : " AND N.CODIGO_FORNECEDOR = :PARTE";
    p.push_back({"PARTE", parte.Value()});
  }
  // The chosen invoice, by its key; an invoice without a key cannot be told from another here.
  const db::Value chave = Lista5(*this, sql, 5, kIniciado, 1, "N° NF", p);
  // Also the way out when the chosen invoice has no key.
  if (chave.IsNull()) return;
  // The key is looked up within the header's company, and the ORDER BY makes the lowest sequence
  // win if several invoices carry it.
  auto st = Base().Prepare(
      "SELECT /*PRG #1754*/ N.NOTA_ENTRADA, N.SERIE, N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE FROM TALVO_MAT.NOTA_ENTRADA N"
      " WHERE N.CODIGO_EMPRESA = :CODIGO_EMPRESA AND N.CHAVE_ACESSO_NFE = :CHAVE ORDER BY N.SEQUENCIAL_NOTA_ENTRADA");
  st.BindAll({{"CODIGO_EMPRESA", n.FieldByName("CODIGO_EMPRESA").Value()}, {"CHAVE", chave}});
  if (!st.Step()) return;
  if (!Editando()) n.Edit();
  n.FieldByName("NOTA_COMPLEMENTO").SetValue(st.Column(0));
  n.FieldByName("SERIE_COMPLEMENTO").SetValue(st.Column(1));
  if (cliente) {
    n.FieldByName("CODIGO_CLIENTE").SetValue(st.Column(3));
  } else {
    n.FieldByName("CODIGO_FORNECEDOR").SetValue(st.Column(2).IsNull() ? st.Column(3) : st.Column(2));
    // The invoice may belong to the supplier already in the header; "0" makes ValidaFornecedor
    // load it again all the same. The client branch needs no reset, as ValidaCliente does not
    // compare with a remembered code.
    vCGCFornecedorold = "0";
  }
  DBEdit1->Refresh();
  dbNFOrigem->Refresh();
  // Only the party's code was written above. This call completes name, CNPJ, state, property and
  // carrier, and refuses an inactive party as if it had been typed.
  DBEdit1Exit(DBEdit1);
}
