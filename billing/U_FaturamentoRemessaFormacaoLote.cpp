/*
 * Ties the items of an export order to the remittance note their goods were sent under, and
 * records the quantity and RE number of each in ITEM_PEDIDO_EXPORTACAO. The order is settled
 * first, since the note lookup depends on it; changing it discards the loaded note. edtNFeLoteExit
 * loads the note into Q_Itens, whether it was typed by number or picked by key, and pairs of
 * current and old values tell it whether anything changed. Grid edits stay cached until
 * B_ConfirmarClick writes all the lines in one transaction. FSequencialRomaneio has to be set
 * before the form is shown.
 */
#include "billing/U_FaturamentoRemessaFormacaoLote.h"

#include <QtCore/qnamespace.h>
#include <cmath>

#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace {

double Numero(const db::Value& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }
// Turns a numeric key into plain digits, rounding first so that 1233.9999999 becomes 1234 and not
// 1233. The result is also joined into SQL text, where a decimal part or separator would not
// belong.
std::string Chave(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

// Shows the message, moves the focus and then raises an abort, so the lines after a call never
// run. Callers must finish their clean-up before calling it.
[[noreturn]] void Erro(const std::string& texto, ui::Control* foco = nullptr) {
  ui::MessageDlg(texto, ui::mtError, ui::mbOK);
  if (foco && foco->CanFocus()) foco->SetFocus();
  ui::Abort();
}

// A remittance note: an authorised NF-e with an item whose CFOP is a nature
// of operation of formation-lot remittance. What non-cancelled orders without
// a return bulletin exported from a note and material counts against it.
const char* const kExportado =
    "(SELECT NVL(SUM(E.QUANTIDADE_EXPORTADA), 0) FROM TALVO_VEN.ITEM_PEDIDO_EXPORTACAO E"
    "   JOIN TALVO_VEN.ITEM_PEDIDO IPE ON IPE.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO"
    "   JOIN TALVO_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = IPE.SEQUENCIAL_PEDIDO"
    "  WHERE E.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND E.CODIGO_MATERIAL = PR.CODIGO_MATERIAL"
    "    AND NVL(PE.SITUACAO, 'A') <> 'C'"
    "    AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV B WHERE B.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO)";

// Goes from the order's items to their material and from there to every product of that material,
// so a note may carry a different product code from the order's. Only the first four characters of
// the trimmed CFOP are compared. The order parameter must appear just once in this text, because
// btnNFeLoteClick replaces only its first occurrence.
const char* const kNotasRemessa =
    "  FROM TALVO_VEN.ITEM_PEDIDO IP"
    "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
    "  JOIN TALVO_VEN.PRODUTO PN ON PN.CODIGO_MATERIAL = PR.CODIGO_MATERIAL"
    "  JOIN TALVO_NFE.ITEM_NOTA_FISCAL INF ON INF.CODIGO_PRODUTO = PN.CODIGO_PRODUTO"
    "  JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = INF.ID_NOTA_FISCAL AND NF.SITUACAO = 'A'"
    "  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL"
    "  JOIN TALVO_MAT.NATUREZA_OPERACAO NO ON TRIM(NO.CODIGO_NATUREZA_OPERACAO) = SUBSTR(TRIM(INF.CFOP), 1, 4)"
    "                                     AND NVL(NO.REMESSA_FORMACAO_LOTE, 0) = 1"
    "  LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"
    " WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NVL(IP.CANCELADO, 0) = 0";

// Joins two searches of which the caller activates one: by note key or by document number. With
// 100 on the note, 30 exported by this item and 20 by others, the key search gives a balance of 80
// and proposes 80; the number search gives 50 and proposes the item's quantity. The >= keeps a
// fully used note visible. ORDER BY 8 means CODIGO_PRODUTO, so a column inserted before it would
// change the sorting.
std::string SqlItens() {
  // kExportado lacks its closing parenthesis so that a condition can be added. The first use
  // closes it at once; the second leaves out the item's own export, which confirming will replace.
  // It also relies on the aliases NS and PR from kNotasRemessa.
  const std::string base =
      std::string("SELECT NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, CL.RAZAO_SOCIAL NOME_DEST, NS.SEQUENCIAL_NOTA_SAIDA,"
                  "       IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PEDIDO, PR.CODIGO_MATERIAL, PR.CODIGO_PRODUTO,"
                  "       PR.DESCRICAO DESCRICAO_PRODUTO, INF.UNIDADE UNIDADE_MEDIDA, NVL(INF.QUANTIDADE, 0) QUANTIDADE_NOTA,"
                  "       NVL(IP.QUANTIDADE, 0) QUANTIDADE_ITEM, ") +
      kExportado + ") EXPORTADO_TOTAL, " + kExportado +
      "    AND E.SEQUENCIAL_ITEM_PEDIDO <> IP.SEQUENCIAL_ITEM_PEDIDO) EXPORTADO_OUTROS" + kNotasRemessa;
  const std::string colunas =
      "X.ID_NOTA_FISCAL, X.NUMERO_DOCUMENTO, X.NOME_DEST, X.SEQUENCIAL_NOTA_SAIDA, X.SEQUENCIAL_ITEM_PEDIDO,"
      " X.SEQUENCIAL_PEDIDO, X.CODIGO_MATERIAL, X.CODIGO_PRODUTO, X.DESCRICAO_PRODUTO, X.UNIDADE_MEDIDA,";
  // By key the whole remaining balance is proposed; by number, the order item's quantity.
  return "SELECT /*PRG# 4407*/ " + colunas +
         " X.QUANTIDADE_NOTA - X.EXPORTADO_OUTROS SALDO_REMESSA, X.QUANTIDADE_NOTA - X.EXPORTADO_OUTROS QTDE_EXPORTADA,"
         " NVL(:NUMERO_RE, LPAD(' ', 30, ' ')) NUMERO_RE"
         "  FROM (" + base + ") X"
         " WHERE X.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND X.QUANTIDADE_NOTA >= X.EXPORTADO_TOTAL"
         " UNION ALL "
         "SELECT " + colunas +
         " X.QUANTIDADE_NOTA - X.EXPORTADO_TOTAL SALDO_REMESSA, X.QUANTIDADE_ITEM QTDE_EXPORTADA,"
         " NVL(:NUMERO_RE, LPAD(' ', 30, ' ')) NUMERO_RE"
         "  FROM (" + base + ") X"
         " WHERE X.NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO AND X.QUANTIDADE_NOTA >= X.EXPORTADO_TOTAL"
         " ORDER BY 8";
}

}  // namespace

// Builds the controls, prepares the query without opening it, and connects the events. SqlItens is
// set once here; later only its parameters change.
TF_FaturamentoRemessaFormacaoLote::TF_FaturamentoRemessaFormacaoLote(ui::Component* owner)
    : TF_Single_Form5(owner, "F_FaturamentoRemessaFormacaoLote") {
  SetCaption("Remessa Formação Lote");
  SetClientSize(760, 420);
  SetPosition(ui::Position::ScreenCenter);
  B_Confirmar = AddToolButton(*this, ToolBar1, "B_Confirmar", "&Ok", "Confirmar Remessa Formação Lote", true);
  PlaceBefore(B_Confirmar, B_Sair);
  B_Sair->SetCaption("&Cancelar");

  // The four helpers below create controls owned by the form, which is why their pointers need no
  // release here.
  auto rotulo = [this](const char* nome, const char* texto, int x, int y, int w) {
    auto* l = new ui::Label(this, nome);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
    return l;
  };
  auto nome = [this](const char* n, int x, int y, int w) {
    auto* l = new ui::Label(this, n);
    l->SetAutoSize(false);
    l->SetBounds(x, y, w, 18);
    return l;
  };
  auto numero = [this](const char* n, int x, int y) {
    auto* e = new ui::NumberEdit(this, n);
    e->SetDecimalPlaces(0);
    e->SetThousands(false);
    e->SetBounds(x, y, 100, 22);
    return e;
  };
  auto pesquisa = [this](const char* n, int x, int y) {
    auto* b = new ui::SpeedButton(this, n);
    b->SetCaption("...");
    b->SetBounds(x, y, 24, 22);
    return b;
  };
  rotulo("lblRomaneio", "Romaneio", 12, 50, 100);
  txtRomaneio = nome("txtRomaneio", 12, 66, 100);
  txtRomaneio->SetFontBold(true);
  rotulo("lblPedido", "Pedido", 12, 92, 100);
  edtPedido = numero("edtPedido", 12, 108);
  btnPedido = pesquisa("btnPedido", 114, 108);
  txtPedido = nome("txtPedido", 146, 110, 300);
  rotulo("lblNFeLote", "NFe Lote", 12, 136, 100);
  edtNFeLote = numero("edtNFeLote", 12, 152);
  btnNFeLote = pesquisa("btnNFeLote", 114, 152);
  txtNFeLote = nome("txtNFeLote", 146, 154, 300);
  rotulo("lblNumeroRE", "Número RE", 460, 136, 100);
  edtNumeroRE = new ui::Edit(this, "edtNumeroRE");
  edtNumeroRE->SetBounds(460, 152, 180, 22);
  edtNumeroRE->SetMaxLength(30);

  grdItens = new ui::GridTableView(this, "grdItens", this);
  grdItens->SetBounds(8, 186, 744, 226);
  grdItens->SetDataSource(&DS_Itens);
  grdItens->SetEditable(true);
  struct Col {
    const char* campo;
    const char* titulo;
    int largura;
    // Drives the read-only state of the column: only the exported quantity and the RE number can
    // be changed, and both are checked in Q_ItensBeforePost.
    bool edita;
  } cols[] = {{"CODIGO_PRODUTO", "Produto", 80, false},
              {"DESCRICAO_PRODUTO", "Descrição", 280, false},
              {"SALDO_REMESSA", "Qtde Lote", 110, false},
              {"QTDE_EXPORTADA", "Qtde Exportada", 110, true},
              {"NUMERO_RE", "Número RE", 150, true}};
  for (const Col& c : cols) {
    auto* col = new ui::GridColumn(this, std::string("col") + c.campo, grdItens, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
    col->SetReadOnly(!c.edita);
  }
  pnlAguarde = new ui::Panel(this, "pnlAguarde");
  pnlAguarde->SetCaption("Por favor aguarde... Localizando os dados da NFe Lote Informada");
  // Covers the whole client area, so the fields are hidden while a note is being loaded.
  pnlAguarde->SetBounds(0, 0, 760, 420);
  pnlAguarde->SetVisible(false);

  Q_Itens.SetDatabase(&DataModule_Library->Database1);
  Q_Itens.SQL().SetText(SqlItens());
  // Posting a line keeps the change in memory only. That lets the user correct lines freely, and
  // leaving the form without confirming writes nothing.
  Q_Itens.SetCachedUpdates(true);
  Q_Itens.SetUpdateObject(&Upd_Itens);
  Q_Itens.AfterOpen = [this](db::DataSet& d) { Q_ItensAfterOpen(d); };
  Q_Itens.BeforePost = [this](db::DataSet& d) { Q_ItensBeforePost(d); };

  OnShow = ui::Handler(this, &TF_FaturamentoRemessaFormacaoLote::FormShow);
  edtPedido->OnExit = ui::Handler(this, &TF_FaturamentoRemessaFormacaoLote::edtPedidoExit);
  edtPedido->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3) btnPedido->Click();
  };
  btnPedido->OnClick = ui::Handler(this, &TF_FaturamentoRemessaFormacaoLote::btnPedidoClick);
  edtNFeLote->OnEnter = ui::Handler(this, &TF_FaturamentoRemessaFormacaoLote::edtNFeLoteEnter);
  edtNFeLote->OnExit = ui::Handler(this, &TF_FaturamentoRemessaFormacaoLote::edtNFeLoteExit);
  edtNFeLote->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3) btnNFeLote->Click();
  };
  btnNFeLote->OnClick = ui::Handler(this, &TF_FaturamentoRemessaFormacaoLote::btnNFeLoteClick);
  edtNumeroRE->OnExit = ui::Handler(this, &TF_FaturamentoRemessaFormacaoLote::edtNumeroREExit);
  B_Confirmar->OnClick = ui::Handler(this, &TF_FaturamentoRemessaFormacaoLote::B_ConfirmarClick);
}

void TF_FaturamentoRemessaFormacaoLote::FormShow(ui::Component* sender) {
  TF_Single_Form5::FormShow(sender);
  txtRomaneio->SetCaption(Chave(FSequencialRomaneio));
  // Current and old values start equal, so leaving the empty note field does not trigger a search.
  FIDNotaFiscalOld = FIDNotaFiscal = FNumeroNFe = FNumeroNFeOld = 0;
  FSequencialPedido = FSequencialPedidoOLD = 0;
  edtPedido->SetValue(0);
  txtPedido->SetCaption("");
  edtNFeLote->SetValue(0);
  txtNFeLote->SetCaption("");
  edtNumeroRE->SetText("");
  edtNumeroRE->SetEnabled(false);
  Q_Itens.Close();
  db::Connection& c = DataModule_Library->Database1.Session();
  auto st = c.Prepare("SELECT SEQUENCIAL_PEDIDO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :r");
  st.Bind("r", db::Value(FSequencialRomaneio));
  std::vector<double> pedidos;
  while (st.Step()) pedidos.push_back(st.Column(0).AsFloat());
  // With a single order there is nothing to choose, so it is filled in and validated as if typed.
  // With none or several the field stays at 0.
  if (pedidos.size() == 1) {
    edtPedido->SetValue(pedidos[0]);
    edtPedidoExit(edtPedido);
  }
}

// Accepts an order only if it belongs to this load list and its category is marked for lot export.
// Leaving the field again with the same order keeps the loaded note and any edited lines.
void TF_FaturamentoRemessaFormacaoLote::edtPedidoExit(ui::Component*) {
  FSequencialPedido = edtPedido->Value();
  // Setting the number to 0 and running the exit handler closes the items through that handler's
  // own clearing branch, so the clearing rules stay in one place.
  auto limpaNFe = [this] {
    edtNFeLote->SetValue(0);
    edtNFeLoteExit(edtNFeLote);
  };
  if (FSequencialPedido <= 0) {
    txtPedido->SetCaption("");
    FSequencialPedidoOLD = 0;
    limpaNFe();
    return;
  }
  const db::Value nome = BuscaCampo(
      "TALVO_VEN.PEDIDO P, TALVO_VEN.CATEGORIA_PEDIDO CP, TALVO_FIN.CLIENTE C", "C.NOME_FANTAZIA", "P.SEQUENCIAL_PEDIDO",
      db::Value(FSequencialPedido),
      "C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND NVL(CP.VENDA_EXPORTACAO_LOTE, 0) = 1 AND "
      "CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO AND P.SEQUENCIAL_ROMANEIO = " +
          Chave(FSequencialRomaneio));
  if (nome.IsNull()) {
    txtPedido->SetCaption("");
    FSequencialPedidoOLD = 0;
    // Has to come before Erro, which does not return; the items of the previous order would
    // otherwise remain on screen.
    limpaNFe();
    Erro("Atenção! Pedido não localizado. Por favor verifique! ", edtPedido);
  }
  txtPedido->SetCaption(Texto(nome));
  // A note's balance and lines are computed for one order, so another order invalidates them.
  if (FSequencialPedido != FSequencialPedidoOLD) limpaNFe();
  FSequencialPedidoOLD = FSequencialPedido;
}

// Lists only orders that edtPedidoExit would accept, then passes the chosen one through that same
// handler.
void TF_FaturamentoRemessaFormacaoLote::btnPedidoClick(ui::Component*) {
  if (!F_PesquisaGlobal5) return;
  const std::string sql =
      "SELECT /*PRG# 4407*/ P.SEQUENCIAL_PEDIDO \"Pedido\", C.NOME_FANTAZIA \"Nome Fantasia\""
      "  FROM TALVO_VEN.PEDIDO P"
      "  JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
      "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
      " WHERE NVL(CP.VENDA_EXPORTACAO_LOTE, 0) = 1 AND P.SEQUENCIAL_ROMANEIO = " +
      Chave(FSequencialRomaneio) + " ORDER BY P.SEQUENCIAL_PEDIDO";
  const db::Value pedido = F_PesquisaGlobal5->Open(sql, 1, 2, 2, pgWordSearch, "");
  if (pedido.IsNull()) return;
  edtPedido->SetValue(pedido.AsFloat());
  edtPedidoExit(edtPedido);
}

// Offers the notes that can serve the order and hands the chosen key to edtNFeLoteExit. Here the
// balance must be above zero, whereas SqlItens also accepts zero: a note of 100 with 100 exported
// is not listed but can still be typed by number.
void TF_FaturamentoRemessaFormacaoLote::btnNFeLoteClick(ui::Component*) {
  if (FSequencialPedido <= 0) Erro("Atenção! É necessário informa o Pedido. Por favor verifique! ", edtPedido);
  if (!F_PesquisaGlobal5) return;
  const std::string sql =
      std::string("SELECT /*PRG# 4407*/ NF.ID_NOTA_FISCAL \"Chave\", NF.DATA_EMISSAO \"Data Emissão\","
                  "       NF.ESPECIE \"Espécie\", NF.SERIE_DOCUMENTO \"Série\", NF.NUMERO_DOCUMENTO \"Documento\","
                  "       MAX(CL.RAZAO_SOCIAL) \"Cliente\", SUM(INF.QUANTIDADE) \"Qtde Enviada\","
                  "       INF.UNIDADE \"Unidade Medida\"") +
      kNotasRemessa;
  std::string completo = sql;
  // Only notes with balance left for a material of the order.
  const std::string saldo = std::string("   AND NVL(INF.QUANTIDADE, 0) > ") + kExportado + ")";
  const size_t pos = completo.find(":SEQUENCIAL_PEDIDO");
  // The search form receives finished text without parameters, so the order number is written in
  // as digits.
  completo.replace(pos, std::string(":SEQUENCIAL_PEDIDO").size(), Chave(FSequencialPedido));
  // The joins can return a note several times; grouping leaves one line per note and unit.
  completo += saldo +
              " GROUP BY NF.ID_NOTA_FISCAL, NF.DATA_EMISSAO, NF.ESPECIE, NF.SERIE_DOCUMENTO, NF.NUMERO_DOCUMENTO,"
              " INF.UNIDADE ORDER BY NF.DATA_EMISSAO DESC, NF.ID_NOTA_FISCAL DESC";
  const db::Value chave = F_PesquisaGlobal5->Open(completo, 1, 2, 2, pgWordSearch, "");
  if (chave.IsNull()) return;
  // With the old key at 0 the exit handler always sees a change, so choosing the same note again
  // reloads its lines. The key also takes precedence over whatever number is in the field.
  FIDNotaFiscalOld = 0;
  FNumeroNFe = FNumeroNFeOld = 0;
  FIDNotaFiscal = chave.AsFloat();
  edtNFeLoteExit(edtNFeLote);
}

// Keeps the number as it was on entry, for the exit handler to compare with.
void TF_FaturamentoRemessaFormacaoLote::edtNFeLoteEnter(ui::Component*) { FNumeroNFeOld = edtNFeLote->Value(); }

// Three cases: nothing changed, so the edited lines are kept; no key and no number, so everything
// is cleared; otherwise the note is searched by key if there is one, else by number. After a
// successful load the current and old values are equal again.
void TF_FaturamentoRemessaFormacaoLote::edtNFeLoteExit(ui::Component*) {
  FNumeroNFe = edtNFeLote->Value();
  if (FIDNotaFiscalOld == FIDNotaFiscal && FNumeroNFe == FNumeroNFeOld) return;
  // A number typed over a note found by the look-up asks for that number's note alone.
  if (FIDNotaFiscal == FIDNotaFiscalOld && FNumeroNFe != FNumeroNFeOld) FIDNotaFiscal = 0;
  if (FIDNotaFiscal <= 0 && FNumeroNFe <= 0) {
    FIDNotaFiscal = FIDNotaFiscalOld = FNumeroNFe = FNumeroNFeOld = 0;
    edtNFeLote->SetValue(0);
    txtNFeLote->SetCaption("");
    Q_Itens.Close();
    edtNumeroRE->SetEnabled(false);
    return;
  }
  pnlAguarde->SetVisible(true);
  pnlAguarde->raise();
  // Gives the panel a chance to be painted before the query blocks the interface.
  ui::Application::ProcessMessages();
  // Hides the panel in its destructor, so it also goes away when the query fails or Erro raises an
  // abort.
  struct Esconde {
    ui::Panel* p;
    ~Esconde() { p->SetVisible(false); }
  } esconde{pnlAguarde};
  Q_Itens.Close();
  // Exactly one of the two searches gets a real value and the other gets -1, which turns its half
  // of the union off. Key 700 gives 700 and -1; a typed 45 without a key gives -1 and 45.
  Q_Itens.ParamByName("ID_NOTA_FISCAL").SetValue(db::Value(FIDNotaFiscal > 0 ? FIDNotaFiscal : -1.0));
  Q_Itens.ParamByName("SEQUENCIAL_PEDIDO").SetValue(db::Value(FSequencialPedido));
  const std::string re = Apara(edtNumeroRE->Text());
  // A null makes the statement fill the column with 30 blanks, the field's maximum length;
  // trimmed, such a line reads as having no RE number yet.
  Q_Itens.ParamByName("NUMERO_RE").SetValue(re.empty() ? db::Value() : db::Value(re));
  Q_Itens.ParamByName("NUMERO_DOCUMENTO").SetValue(db::Value(FIDNotaFiscal > 0 ? -1.0 : FNumeroNFe));
  Q_Itens.Open();
  if (Q_Itens.IsEmpty()) {
    FIDNotaFiscal = FIDNotaFiscalOld = 0;
    // Remembers the failed number, so leaving the field again without changing it does not repeat
    // the search and the message.
    FNumeroNFeOld = FNumeroNFe;
    txtNFeLote->SetCaption("");
    Erro("Atenção! NFe Lote não localizada ou não possuem Qtde a Serem Exportada. Por favor verifique! ");
  }
  Q_Itens.First();
  txtNFeLote->SetCaption(Texto(Q_Itens.FieldByName("NOME_DEST").Value()));
  // The key found becomes the reference even when the search was by number, so a later change of
  // number is recognised as a new request.
  FIDNotaFiscal = FIDNotaFiscalOld = Q_Itens.FieldByName("ID_NOTA_FISCAL").AsFloat();
  // The field shows the note's number, which is what a user types.
  FNumeroNFe = FNumeroNFeOld = Numero(Q_Itens.FieldByName("NUMERO_DOCUMENTO").Value());
  edtNFeLote->SetValue(FNumeroNFe);
}

void TF_FaturamentoRemessaFormacaoLote::Q_ItensAfterOpen(db::DataSet& d) {
  // The RE number is copied to the lines, so it can be typed only when there are lines to receive
  // it.
  edtNumeroRE->SetEnabled(!d.IsEmpty());
  for (const char* c : {"SALDO_REMESSA", "QTDE_EXPORTADA"}) d.FieldByName(c).DisplayFormat = ",0.000";
}

// Copies the RE number to the lines that have none and leaves the others alone: with lines blank,
// "A1" and blank, typing "B2" gives "B2", "A1", "B2". Each Post passes through Q_ItensBeforePost,
// so a line whose quantity exceeds its balance stops the loop with that message.
void TF_FaturamentoRemessaFormacaoLote::edtNumeroREExit(ui::Component*) {
  const std::string re = Apara(edtNumeroRE->Text());
  if (re.empty() || !Q_Itens.Active()) return;
  for (Q_Itens.First(); !Q_Itens.Eof(); Q_Itens.Next()) {
    if (!Apara(Texto(Q_Itens.FieldByName("NUMERO_RE").Value())).empty()) continue;
    Q_Itens.Edit();
    Q_Itens.FieldByName("NUMERO_RE").SetValue(db::Value(re));
    Q_Itens.Post();
  }
  Q_Itens.First();
}

// Guards every Post, whether from the grid, from the RE field or from confirming.
void TF_FaturamentoRemessaFormacaoLote::Q_ItensBeforePost(db::DataSet& d) {
  // The margin is half of the last decimal shown, so rounding noise is tolerated: against a
  // balance of 50, 50.0004 passes and 50.001 is refused.
  if (Numero(d.FieldByName("QTDE_EXPORTADA").Value()) > Numero(d.FieldByName("SALDO_REMESSA").Value()) + 0.0005) {
    // The pending edit is dropped before the message, because Erro leaves the method by raising.
    d.Cancel();
    Erro("Atenção! A Qtde Exportada deve ser menor ou igual a Qtde Lote. Por favor verifique! ");
  }
  if (Apara(Texto(d.FieldByName("NUMERO_RE").Value())).empty()) {
    d.Cancel();
    Erro("Atenção! É obrigatório informar o Número RE. Por favor verifique! ");
  }
}

// Checks the header fields from top to bottom, each failure taking the focus to the field to fix,
// then replaces the stored export rows in one transaction.
void TF_FaturamentoRemessaFormacaoLote::B_ConfirmarClick(ui::Component*) {
  if (edtPedido->Value() <= 0) Erro("É obrigatório informar o Pedido.", edtPedido);
  if (edtNFeLote->Value() <= 0) Erro("É obrigatório informar a NFe Lote.", edtNFeLote);
  if (Apara(edtNumeroRE->Text()).empty()) Erro("É obrigatório informar o Número RE.", edtNumeroRE);
  if (!Q_Itens.Active() || Q_Itens.IsEmpty()) Erro("Não existem itens para serem incluídos.", edtNumeroRE);
  db::Database& base = DataModule_Library->Database1;
  try {
    // A line still being edited would otherwise be left out. If it breaks a rule, the abort raised
    // in Q_ItensBeforePost ends the confirmation before anything is written.
    if (Q_Itens.State() == db::DataSetState::Edit || Q_Itens.State() == db::DataSetState::Insert) Q_Itens.Post();
    // A transaction already open is joined instead of nested, and the commit or rollback below
    // then ends that one too.
    if (!base.InTransaction()) base.StartTransaction();
    db::Connection& c = base.Session();
    for (Q_Itens.First(); !Q_Itens.Eof(); Q_Itens.Next()) {
      auto v = [this](const char* n) { return Q_Itens.FieldByName(n).Value(); };
      // Removing the earlier row for the same item, note and material makes a second confirmation
      // replace the quantity instead of adding to it. The key search counts on this when it leaves
      // the item's own export out of the balance.
      c.ExecuteWith(
          "DELETE FROM /*PRG# 4407*/ TALVO_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"
          "   AND SEQUENCIAL_NOTA_SAIDA = :NOTA AND CODIGO_MATERIAL = :MATERIAL",
          {{"ITEM", v("SEQUENCIAL_ITEM_PEDIDO")}, {"NOTA", v("SEQUENCIAL_NOTA_SAIDA")}, {"MATERIAL", v("CODIGO_MATERIAL")}});
      c.ExecuteWith(
          "INSERT INTO /*PRG# 4407*/ TALVO_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO,"
          " SEQUENCIAL_PEDIDO, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE, SEQUENCIAL_NOTA_SAIDA)"
          " VALUES (TALVO_VEN.SQ_ITEM_PEDIDO_EXPEDIR.NEXTVAL, :ITEM, :PEDIDO, :MATERIAL, :QUANTIDADE, :RE, :NOTA)",
          {{"ITEM", v("SEQUENCIAL_ITEM_PEDIDO")},
           {"PEDIDO", v("SEQUENCIAL_PEDIDO")},
           {"MATERIAL", v("CODIGO_MATERIAL")},
           {"QUANTIDADE", v("QTDE_EXPORTADA")},
           {"RE", db::Value(Apara(Texto(v("NUMERO_RE"))))},
           {"NOTA", v("SEQUENCIAL_NOTA_SAIDA")}});
    }
    if (base.InTransaction()) base.Commit();
  } catch (const ui::EAbort&) {
    // The user has already seen the message that came with the abort, so it is passed on without a
    // second one.
    if (base.InTransaction()) base.Rollback();
    throw;
  } catch (const std::exception& e) {
    // Undone before the message appears, so the transaction is not kept open while the user reads
    // it.
    if (base.InTransaction()) base.Rollback();
    Erro(std::string("Falha ao inserir a Remessa Formação Lote. Erro: ") + e.what());
  }
  SetModalResult(ui::mrOk);
  Close();
}
