// TF_Faturamento_Detalhe_Romaneio: the "Expedição Armazém" tab. A load list
// shipped from an outside warehouse takes its boxes from the warehouse's
// return file: read after the warehouse's layout, checked line by line and in
// totals by the database, and imported when nothing mandatory is found; the
// import can be undone.
#include <QFile>
#include <QString>
#include <QStringList>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/U_Faturamento_Detalhe_Romaneio_Remessa.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

namespace {

// Null becomes "", so captions and text parsing need no null test of their own.
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }
// Null counts as 0. B_importarClick relies on this: its "<= 0" test catches a return note that was
// never filled in as well as a zero one.
double Numero(const db::Value& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }
// The session of the same Database1 whose transaction B_importarClick starts and ends.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// These captions are also the button's state: B_importarClick compares the caption with kDesfazer
// to choose between import and undo. The button's text must therefore come from these two
// constants only, and a change of wording belongs here.
const char* const kImportar = "&Importar";
const char* const kDesfazer = "Desfazer &Importar";
const QColor kCorJanela(Qt::white);

// Does not come back to the caller, so the checks that use it need no return after the call.
[[noreturn]] void Para(const std::string& texto) {
  ui::MessageDlg(texto, ui::mtError, ui::mbOK);
  ui::Abort();
}

// The number in a field, read with "." as the decimal separator whatever the
// process's locale; 0 when it is not a number.
double NumeroCampo(const QString& s) {
  return NumeroOuPadrao(s.toStdString(), 0.0);
}

// One field of a layout: 1-based start and length.
struct CampoLayout {
  // The name is matched exactly, including case, against the names the import asks for.
  std::string nome;
  int inicio = 0, tamanho = 0;
};

// Cuts the fields out of one fixed-width line by name. A field missing from the layout gives null,
// while one that is in the layout but blank in the line gives "" as text or 0 as a number. The
// import passes that difference on to the database.
class LayoutArquivo {
public:
  explicit LayoutArquivo(std::vector<CampoLayout> campos) : campos_(std::move(campos)) {}
  bool Tem(const std::string& nome) const { return Busca(nome) != nullptr; }
  // The trimmed text of the field; null when the layout has no such field.
  db::Value Texto(const QString& linha, const std::string& nome) const {
    const CampoLayout* c = Busca(nome);
    if (!c) return db::Value();
    // Start 11 and length 5 take the characters 11 to 15, which are indexes 10 to 14. Positions
    // count decoded characters, not bytes, so an accented letter takes one position. A line that
    // ends early gives a shorter or empty text and no error.
    return db::Value(linha.mid(c->inicio - 1, c->tamanho).trimmed().toStdString());
  }
  db::Value Numero(const QString& linha, const std::string& nome) const {
    const CampoLayout* c = Busca(nome);
    if (!c) return db::Value();
    return db::Value(NumeroCampo(linha.mid(c->inicio - 1, c->tamanho)));
  }

private:
  // The pointer goes into campos_, which does not change after construction, so it is valid as
  // long as the layout is. If a name occurs twice the first one wins; the layout query sorts by
  // start, so that is the leftmost field.
  const CampoLayout* Busca(const std::string& nome) const {
    for (const CampoLayout& c : campos_)
      if (c.nome == nome) return &c;
    return nullptr;
  }
  std::vector<CampoLayout> campos_;
};

// The lines of a text file as the warehouse wrote it (UTF-8, else Latin-1);
// the end-of-file newline makes no empty last line.
QStringList LinhasArquivo(const QByteArray& bytes) {
  QString texto = QString::fromUtf8(bytes);
  // fromUtf8 puts the replacement character where the bytes are not valid UTF-8. A single one
  // makes the whole file be read again as Latin-1, where each byte is one character, so the field
  // positions hold.
  if (texto.contains(QChar::ReplacementCharacter)) texto = QString::fromLatin1(bytes);
  // Done before the split: a carriage return left at the end of a line would add 1 to the line
  // length that the import hands to the database check.
  texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  QStringList linhas = texto.split(QLatin1Char('\n'));
  // Drops one empty line at most: "a\nb\n" splits into "a", "b" and "", and two lines remain. A
  // blank line in the middle stays, so the line numbers still agree with the file. An empty file
  // gives no lines.
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  return linhas;
}

// One procedure serves both kinds of check in B_importarClick. The call for a line fills the
// line's values and sends 0 for the totals and both p_valida flags; the call for a product and
// order does the reverse and sends p_valida_totais as 1.
const char* const kValida =
    "BEGIN TALVO_VEN.PKG_ROMANEIO.VALIDA_ARQUIVO_REMESSA(:p_sequencial_romaneio, :p_sequencial_pedido,"
    " :p_quantidade_caracteres, :p_codigo_produto, :p_quantidade, :p_peso, :p_codigo_barras, :p_linha,"
    " :p_quantidade_expedido, :p_quantidade_peso, :p_quantidade_nota, :p_peso_nota, :p_valida_totais,"
    " :p_valida_total_geral); END;";

// Net / gross weight and the value of the items under the tab's grid.
void MostraTotaisArmazem(TF_Faturamento_Detalhe_Romaneio& t) {
  db::Query& q = t.Q_Item_Pedido;
  // The fields are read only when there are items; a closed or empty query clears both captions
  // instead.
  const bool itens = q.Active() && !q.IsEmpty();
  auto total = [&q](const char* campo) { return Numero(q.FieldByName(campo).Value()); };
  t.txtArmazemPesoTotal->SetCaption(itens ? db::FormatFloat(",0.000", total("QUANTIDADE_QUILOS")) + " / " +
                                                db::FormatFloat(",0.000", total("QUANTIDADE_QUILOS_BRUTO"))
                                          : std::string());
  t.txtArmazemValorTotal->SetCaption(itens ? db::FormatFloat(",0.00", total("VALOR_TOTAL")) : std::string());
  // The grid is grouped by order, so after a reload the groups are opened to show their items.
  t.grdArmazemPedidos->FullExpand();
}

}  // namespace

// Builds the tab in code: first the controls, then the statements of the queries, and last the
// handlers, which use the controls made before them. B_importar is only placed and captioned here,
// so it must exist before this runs.
void TF_Faturamento_Detalhe_Romaneio::MontaArmazem() {
  auto* topo = new ui::Panel(this, "pnlArmazem", TabExpedicaoArmazem);
  topo->SetAlign(ui::Align::Top);
  topo->SetHeight(52);
  QWidget* t = topo;
  // The load list record belongs to the main billing screen. Without that screen the return note
  // edit is still created, but bound to no field.
  db::DataSource* fonte = F_Faturamento ? &F_Faturamento->DS_Romaneio : nullptr;
  auto rotulo = [this, t](const char* nome, const char* texto, int x, int y, int w) {
    auto* l = new ui::Label(this, nome, t);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
    return l;
  };
  // Auto-size is off so that a value label keeps its place and width whatever its caption, even an
  // empty one.
  auto valor = [this, t](const char* nome, int x, int y, int w) {
    auto* l = new ui::Label(this, nome, t);
    l->SetAutoSize(false);
    l->SetBounds(x, y, w, 21);
    l->SetFontBold(true);
    return l;
  };
  rotulo("lblArmazem", "Armazém", 8, 6, 200);
  txtArmazem = valor("txtArmazem", 8, 22, 280);
  rotulo("lblNotaRetorno", "Nota Retorno", 296, 6, 100);
  DBEditNotaRetorno = new ui::DBEdit(this, "DBEditNotaRetorno", t);
  DBEditNotaRetorno->SetBounds(296, 22, 80, 21);
  if (fonte) DBEditNotaRetorno->SetField(ui::BindField(fonte, "SEQUENCIAL_NOTA_ENTRADA"));
  SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", t);
  SpeedButton1->SetCaption("...");
  SpeedButton1->SetHint("Pesquisar nota de retorno (F3)");
  SpeedButton1->SetBounds(378, 22, 22, 21);
  rotulo("lblNotaRetornoNumero", "Número", 408, 6, 80);
  txtNotaRetornoNumero = valor("txtNotaRetornoNumero", 408, 22, 90);
  rotulo("lblNotaRetornoEmissao", "Data Emissão", 506, 6, 90);
  txtNotaRetornoEmissao = valor("txtNotaRetornoEmissao", 506, 22, 90);
  // Only the starting caption; AplicaEstadoImportacao sets the right one from the stored load
  // list.
  B_importar->SetCaption(kImportar);
  B_importar->SetBounds(610, 20, 130, 25);
  B_Detalhes = new ui::Button(this, "B_Detalhes", t);
  B_Detalhes->SetCaption("&Detalhes");
  B_Detalhes->SetBounds(746, 20, 90, 25);
  // Stays off until AplicaEstadoImportacao finds an imported file without inconsistencies.
  B_Detalhes->SetEnabled(false);

  pgcArmazem = new ui::PageControl(this, "pgcArmazem", TabExpedicaoArmazem);
  pgcArmazem->SetAlign(ui::Align::Client);
  tbsArmazemPedidos = new ui::TabSheet(this, "tbsArmazemPedidos", pgcArmazem);
  tbsArmazemPedidos->SetCaption("Pedidos");
  tbsInconsistencias = new ui::TabSheet(this, "tbsInconsistencias", pgcArmazem);
  tbsInconsistencias->SetCaption("Inconsistências");
  tbsInconsistencias->SetTabVisible(false);

  auto* rodape = new ui::Panel(this, "pnlArmazemTotais", tbsArmazemPedidos);
  rodape->SetAlign(ui::Align::Bottom);
  rodape->SetHeight(26);
  auto* lblPeso = new ui::Label(this, "lblArmazemPesoTotal", rodape);
  lblPeso->SetCaption("Peso Total");
  lblPeso->SetBounds(8, 6, 70, 14);
  txtArmazemPesoTotal = new ui::Label(this, "txtArmazemPesoTotal", rodape);
  txtArmazemPesoTotal->SetBounds(80, 6, 220, 14);
  auto* lblValor = new ui::Label(this, "lblArmazemValorTotal", rodape);
  lblValor->SetCaption("Valor Total");
  lblValor->SetBounds(320, 6, 70, 14);
  txtArmazemValorTotal = new ui::Label(this, "txtArmazemValorTotal", rodape);
  txtArmazemValorTotal->SetBounds(392, 6, 140, 14);

  grdArmazemPedidos = new ui::GridTableView(this, "grdArmazemPedidos", tbsArmazemPedidos);
  grdArmazemPedidos->SetAlign(ui::Align::Client);
  grdArmazemPedidos->SetDataSource(&DS_Item_Pedido);
  grdArmazemPedidos->SetEditable(false);
  {
    struct Col {
      const char* campo;
      const char* titulo;
      int largura;
    } cols[] = {{"DESCRICAO_PEDIDO", "Pedido", 130},     {"CODIGO_PRODUTO", "Produto", 70},
                {"DESCRICAO", "Descrição", 230},         {"QUANTIDADE_EXPEDIDO", "Quantidade", 80},
                {"QUANTIDADE_PESO", "Volume", 90},       {"CODIGO_UNIDADE_MEDIDA", "Und", 40},
                {"QUANTIDADE_PESO_BRUTO", "Peso Bruto", 90}};
    for (const Col& c : cols) {
      auto* col = new ui::GridColumn(this, std::string("colArmazem_") + c.campo, grdArmazemPedidos, c.campo);
      col->SetCaption(c.titulo);
      col->SetWidth(c.largura);
      // The order shows in its group rows only.
      if (std::string(c.campo) == "DESCRICAO_PEDIDO") {
        // Grouping by the order's description gives one group row for each order with its products
        // below it.
        col->SetGroupIndex(0);
        col->SetVisible(false);
      }
    }
  }
  grdInconsistencias = new ui::GridTableView(this, "grdInconsistencias", tbsInconsistencias);
  grdInconsistencias->SetAlign(ui::Align::Client);
  grdInconsistencias->SetDataSource(&DS_Inconsistencias);
  grdInconsistencias->SetEditable(false);
  {
    auto* tipo = new ui::GridColumn(this, "colInconsistenciaTipo", grdInconsistencias, "TIPO");
    tipo->SetCaption("Tipo");
    tipo->SetWidth(50);
    auto* descricao = new ui::GridColumn(this, "colInconsistenciaDescricao", grdInconsistencias, "DESCRICAO");
    descricao->SetCaption("Descrição");
    descricao->SetWidth(900);
  }
  OpenDialog1 = new ui::OpenDialog(this, "OpenDialog1");
  OpenDialog1->Title = "Arquivo de retorno do armazém";

  // All four run on Database1, where the import also writes. Q_TempRemessaArmazem depends on this,
  // as it reads the lines the import has inserted but not yet committed.
  for (db::Query* q : {&Q_LayoutRetornoArmazenagem, &Q_TempRemessaArmazem, &Q_Inconsistencias,
                       &Q_InconsistenciasObrigatorias})
    q->SetDatabase(&DataModule_Library->Database1);
  // Goes from the warehouse to its return layout and on to the fields. The joins are inner ones,
  // so a warehouse without a layout gives no rows, which B_importarClick reports as a missing
  // configuration.
  Q_LayoutRetornoArmazenagem.SQL().SetText(
      "SELECT /*PRG# 4407*/ C.NOME, C.POSICAO_INICIAL, C.TAMANHO, C.TIPO,"
      "       SUM(C.TAMANHO) OVER () TAMANHO_LINHA"
      "  FROM TALVO_VEN.ARMAZEM_EXPORTACAO A"
      "  JOIN TALVO_VEN.LAYOUT_IMP_REGISTRO R ON R.ID_LAYOUT_IMP = A.ID_LAYOUT_INTEGRACAO_RET_FAT"
      "  JOIN TALVO_VEN.LAYOUT_IMP_CAMPO C ON C.ID_LAYOUT_IMP_REGISTRO = R.ID_LAYOUT_IMP_REGISTRO"
      " WHERE A.ID_ARMAZEM_EXPORTACAO = :ID_ARMAZEM_EXPORTACAO"
      " ORDER BY C.POSICAO_INICIAL");
  // Per product and order, with the product's totals over the file; the last
  // row asks for the checks of the whole file.
  Q_TempRemessaArmazem.SQL().SetText(
      "SELECT /*PRG# 4407*/ X.CODIGO_PRODUTO, X.SEQUENCIAL_PEDIDO, X.QUANTIDADE, X.PESO,"
      "       SUM(X.QUANTIDADE) OVER (PARTITION BY X.CODIGO_PRODUTO) QUANTIDADE_TOTAL,"
      "       SUM(X.PESO) OVER (PARTITION BY X.CODIGO_PRODUTO) PESO_TOTAL,"
      "       CASE WHEN ROW_NUMBER() OVER (ORDER BY X.CODIGO_PRODUTO, X.SEQUENCIAL_PEDIDO) = COUNT(*) OVER ()"
      "            THEN 1 ELSE 0 END ULTIMO_REGISTRO"
      "  FROM (SELECT T.CODIGO_PRODUTO, T.SEQUENCIAL_PEDIDO, NVL(SUM(T.QUANTIDADE), 0) QUANTIDADE,"
      "               NVL(SUM(T.PESO), 0) PESO"
      "          FROM TALVO_VEN.TEMP_REMESSA_ARMAZENAGEM T"
      "         GROUP BY T.CODIGO_PRODUTO, T.SEQUENCIAL_PEDIDO) X"
      " ORDER BY X.CODIGO_PRODUTO, X.SEQUENCIAL_PEDIDO");
  // The same message recorded for several lines shows once. "ORDER BY 3" is the lowest id in each
  // group, so the messages follow the id of their first record.
  Q_Inconsistencias.SQL().SetText(
      "SELECT /*PRG# 4407*/ TIPO, DESCRICAO, MIN(ID_ROMANEIO_DIVERGENCIA) ID_ROMANEIO_DIVERGENCIA"
      "  FROM TALVO_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"
      " GROUP BY TIPO, DESCRICAO ORDER BY 3");
  // The same list limited to type 'O', the type that makes B_importarClick withhold the import.
  Q_InconsistenciasObrigatorias.SQL().SetText(
      "SELECT /*PRG# 4407*/ TIPO, DESCRICAO, MIN(ID_ROMANEIO_DIVERGENCIA) ID_ROMANEIO_DIVERGENCIA"
      "  FROM TALVO_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND TIPO = 'O'"
      " GROUP BY TIPO, DESCRICAO ORDER BY 3");

  B_importar->OnClick = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::B_importarClick);
  B_Detalhes->OnClick = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::B_DetalhesClick);
  SpeedButton1->OnClick = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::SpeedButton1Click);
  DBEditNotaRetorno->OnExit = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::DBEditNotaRetornoExit);
  DBEditNotaRetorno->OnKeyDown = [this](ui::Component*, int& key, int shift) {
    // Only F3 without a modifier key opens the search.
    if (key == Qt::Key_F3 && shift == 0) SpeedButton1->Click();
  };
}

// Sets the whole tab from what the database holds, not from what the last click did, so it serves
// alike after an import, an undo or a failure. There are three states: no file, a file with
// inconsistencies, and a file without them.
void TF_Faturamento_Detalhe_Romaneio::AplicaEstadoImportacao() {
  const db::Value romaneio = Valor("SEQUENCIAL_ROMANEIO");
  txtArmazem->SetCaption(Texto(Valor("DESC_ARMAZEM")));
  // Reopened each time because the import writes ARQUIVO_IMPORTADO with its own UPDATE, which an
  // already open query would not show.
  Q_Romaneio.Close();
  Q_Romaneio.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
  Q_Romaneio.Open();
  const db::Value arquivo = Q_Romaneio.IsEmpty() ? db::Value() : Q_Romaneio.FieldByName("ARQUIVO_IMPORTADO").Value();
  // A null and an empty blob both mean that no file is stored. "Imported" here means only that a
  // file is stored: one held back by mandatory inconsistencies is kept too, so the button then
  // offers the undo.
  const bool importado = !arquivo.IsNull() && !(arquivo.IsBlob() && arquivo.AsBlob().empty());
  bool inconsistencias = false;
  // Without a file the two queries are left alone; whatever they still hold stays out of sight
  // because the tab is hidden below.
  if (importado) {
    for (db::Query* q : {&Q_Inconsistencias, &Q_InconsistenciasObrigatorias}) {
      q->Close();
      q->ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
      q->Open();
    }
    inconsistencias = !Q_Inconsistencias.IsEmpty();
  }
  B_importar->SetCaption(importado ? kDesfazer : kImportar);
  tbsInconsistencias->SetTabVisible(importado && inconsistencias);
  if (importado && inconsistencias) pgcArmazem->SetActivePage(tbsInconsistencias);
  // Any inconsistency keeps the details closed, even one that did not prevent the import.
  B_Detalhes->SetEnabled(importado && !inconsistencias);
  // The return note is locked while a file is stored; undoing the import opens it for change
  // again.
  for (ui::Control* c : std::initializer_list<ui::Control*>{DBEditNotaRetorno, SpeedButton1}) {
    c->SetEnabled(!importado);
    c->SetColor(importado ? ui::ReadOnlyColor() : kCorJanela);
  }
  // Called directly to show the number and date of the current record's note, since the user has
  // not left the edit.
  DBEditNotaRetornoExit(DBEditNotaRetorno);
  MostraTotaisArmazem(*this);
}

void TF_Faturamento_Detalhe_Romaneio::SpeedButton1Click(ui::Component*) {
  if (!F_PesquisaGlobal5) return;
  // The warehouse keeper's inbound invoices that no load list uses as its return note yet.
  const std::string sql =
      "SELECT /*PRG# 4407*/ NE.NOTA_ENTRADA \"Numero Nota\", NE.SEQUENCIAL_NOTA_ENTRADA \"Chave        \","
      "       NE.DATA_EMISSAO \"Data Emissão\""
      "  FROM TALVO_MAT.NOTA_ENTRADA NE"
      "  JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR"
      "  JOIN TALVO_VEN.ARMAZEM_EXPORTACAO AE ON AE.ID_ENTIDADE = F.ID_ENTIDADE"
      "  JOIN TALVO_VEN.ROMANEIO R ON R.ID_ARMAZEM_EXPORTACAO = AE.ID_ARMAZEM_EXPORTACAO"
      " WHERE R.SEQUENCIAL_ROMANEIO = " +
      std::to_string(static_cast<long long>(Numero(Valor("SEQUENCIAL_ROMANEIO")))) +
      "   AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ROMANEIO U WHERE U.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA)"
      " ORDER BY NE.DATA_EMISSAO DESC";
  // With no key the method ends before EditaRomaneio, so giving up the search does not put the
  // record into edit.
  const db::Value chave = F_PesquisaGlobal5->Open(sql, 2, 1, 0, pgWordSearch, "");
  if (chave.IsNull()) return;
  EditaRomaneio();
  Romaneio().FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(chave);
  // Setting the field by code does not leave the edit, so its exit is run by hand to refresh the
  // number and date.
  DBEditNotaRetornoExit(DBEditNotaRetorno);
}

// Ignores its sender, which lets the search and AplicaEstadoImportacao call it as a plain refresh.
// A null note clears both captions without a look-up.
void TF_Faturamento_Detalhe_Romaneio::DBEditNotaRetornoExit(ui::Component*) {
  const db::Value nota = Valor("SEQUENCIAL_NOTA_ENTRADA");
  const db::Value numero =
      nota.IsNull() ? db::Value() : BuscaCampo("TALVO_MAT.NOTA_ENTRADA", "NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", nota);
  // The database formats the date, so the caption does not depend on the workstation's date
  // settings.
  const db::Value emissao = nota.IsNull() ? db::Value()
                                          : BuscaCampo("TALVO_MAT.NOTA_ENTRADA", "TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY')",
                                                       "SEQUENCIAL_NOTA_ENTRADA", nota);
  txtNotaRetornoNumero->SetCaption(Texto(numero));
  txtNotaRetornoEmissao->SetCaption(Texto(emissao));
}

// Imports the file or undoes the import, depending on the button's caption. An import stores the
// file, checks and inserts each line, checks the totals and then runs the import procedure, all in
// one transaction; the tab and the items are refreshed after it ends.
void TF_Faturamento_Detalhe_Romaneio::B_importarClick(ui::Component*) {
  // Comes first because the statements below work on the stored load list, which they find by its
  // key.
  SalvaRomaneio();
  if (Numero(Valor("SEQUENCIAL_NOTA_ENTRADA")) <= 0) Para("É necessário informar a Nota de Retorno! ");
  const db::Value romaneio = Valor("SEQUENCIAL_ROMANEIO");
  db::Database& base = DataModule_Library->Database1;
  // The items are opened before the totals, since MostraTotaisArmazem reads them from
  // Q_Item_Pedido.
  auto reabreItens = [this] {
    AtualizaAposAcao("os itens do romaneio", [this] {
      AbreItens();
      AtualizaTotalItens();
      MostraTotaisArmazem(*this);
    });
  };

  if (B_importar->Caption() == kDesfazer) {
    const bool inicia = !base.InTransaction();
    if (inicia) base.StartTransaction();
    try {
      Sessao().ExecuteWith("BEGIN TALVO_VEN.PKG_ROMANEIO.DESFAZER_IMPORTACAO_REMESSA(:p_sequencial_romaneio); END;",
                           {{"p_sequencial_romaneio", romaneio}});
      base.Commit();
    } catch (...) {
      // The test is needed because the failure may leave no transaction open. The error is then
      // passed on, and the refresh below is skipped.
      if (base.InTransaction()) base.Rollback();
      throw;
    }
    // Runs after the commit, so the tab is set from the stored result of the undo.
    AplicaEstadoImportacao();
    reabreItens();
    return;
  }

  // The layout is read before the file is asked for, so a warehouse without one stops here and no
  // dialog appears.
  Q_LayoutRetornoArmazenagem.Close();
  Q_LayoutRetornoArmazenagem.ParamByName("ID_ARMAZEM_EXPORTACAO").SetValue(Valor("ID_ARMAZEM_EXPORTACAO"));
  Q_LayoutRetornoArmazenagem.Open();
  if (Q_LayoutRetornoArmazenagem.IsEmpty())
    Para("É necessário Configurar o Layout Arquivo Retorno Recepção Física no Cadastro do Armazém ! ");
  std::vector<CampoLayout> campos;
  // Names are trimmed because the layout compares them exactly; trailing blanks would make a field
  // count as missing.
  for (Q_LayoutRetornoArmazenagem.First(); !Q_LayoutRetornoArmazenagem.Eof(); Q_LayoutRetornoArmazenagem.Next())
    campos.push_back({Apara(Texto(Q_LayoutRetornoArmazenagem.FieldByName("NOME").Value())),
                      static_cast<int>(Numero(Q_LayoutRetornoArmazenagem.FieldByName("POSICAO_INICIAL").Value())),
                      static_cast<int>(Numero(Q_LayoutRetornoArmazenagem.FieldByName("TAMANHO").Value()))});
  const LayoutArquivo layout(std::move(campos));

  // The transaction starts once a file is chosen: a cancelled choice leaves none open.
  if (!OpenDialog1->Execute()) {
    reabreItens();
    return;
  }
  const std::string arquivo = OpenDialog1->FileName;
  const bool inicia = !base.InTransaction();
  if (inicia) base.StartTransaction();
  bool importou = false;
  try {
    // Opened without text translation, so the bytes stored with the load list are exactly those of
    // the file.
    QFile f(QString::fromStdString(arquivo));
    if (!f.open(QIODevice::ReadOnly))
      throw std::runtime_error("Não foi possível abrir o arquivo " + arquivo + ": " + f.errorString().toStdString());
    // The file is read once, and the same bytes are stored and split into lines, so the stored
    // copy is what was checked.
    const QByteArray bytes = f.readAll();
    f.close();
    db::Connection& c = Sessao();
    // Stored before any check. If the checks hold the import back, the commit still keeps the
    // file, and that is how AplicaEstadoImportacao knows to show the inconsistencies. An exception
    // takes it back with the rollback.
    c.ExecuteWith("UPDATE /*PRG# 4407*/ TALVO_VEN.ROMANEIO SET ARQUIVO_IMPORTADO = :ARQUIVO"
                  " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                  {{"ARQUIVO", db::Value(db::Blob(bytes.begin(), bytes.end()))}, {"SEQUENCIAL_ROMANEIO", romaneio}});
    // Only this import's lines: a back-end that keeps the rows past a commit
    // would otherwise bring an earlier file's lines along.
    c.Execute("DELETE FROM TALVO_VEN.TEMP_REMESSA_ARMAZENAGEM");
    // Without a quantity field each line counts as 1, so 40 lines of a product make a quantity of
    // 40. A layout that has the field but finds it blank gives 0 instead.
    const bool temQuantidade = layout.Tem("QUANTIDADE");
    int numeroLinha = 0;
    for (const QString& linha : LinhasArquivo(bytes)) {
      // Counted from 1 and before the check, so p_linha is the line's number as seen in a text
      // editor.
      ++numeroLinha;
      // The check takes the order as a number, while the INSERT below stores the same field as
      // text.
      const db::Value pedido = layout.Numero(linha, "SEQUENCIAL_PEDIDO");
      db::Value produto = layout.Texto(linha, "CODIGO_PRODUTO");
      // "00123" goes as "123", as the product's number.
      if (!produto.IsNull()) {
        bool ok = false;
        // A code that is not a whole number, such as "AB12", or one too long for 64 bits, fails
        // the conversion and goes on as it was written.
        const qlonglong n = QString::fromStdString(produto.AsString()).toLongLong(&ok);
        if (ok) produto = db::Value(std::to_string(n));
      }
      const db::Value quantidade = temQuantidade ? layout.Numero(linha, "QUANTIDADE") : db::Value(1.0);
      const db::Value peso = layout.Numero(linha, "PESO");
      const db::Value barras = layout.Texto(linha, "CODIGO_BARRA");
      // Nothing is read back from this call; what counts against the file is looked up later in
      // ROMANEIO_DIVERGENCIA. The length sent is that of the decoded line, in characters.
      c.ExecuteWith(kValida, {{"p_sequencial_romaneio", romaneio},
                              {"p_sequencial_pedido", pedido},
                              {"p_quantidade_caracteres", static_cast<double>(linha.size())},
                              {"p_codigo_produto", produto},
                              {"p_quantidade", quantidade},
                              {"p_peso", peso},
                              {"p_codigo_barras", barras},
                              {"p_linha", static_cast<double>(numeroLinha)},
                              {"p_quantidade_expedido", 0.0},
                              {"p_quantidade_peso", 0.0},
                              {"p_quantidade_nota", 0.0},
                              {"p_peso_nota", 0.0},
                              {"p_valida_totais", 0.0},
                              {"p_valida_total_geral", 0.0}});
      // The line is inserted whatever the check found, so the totals below cover the whole file
      // and one pass can report everything.
      c.ExecuteWith(
          "INSERT INTO /*PRG# 4407*/ TALVO_VEN.TEMP_REMESSA_ARMAZENAGEM (CODIGO_PRODUTO, QUANTIDADE, UNIDADE, PESO,"
          " CODIGO_BARRAS, CARGA, SEQUENCIAL_PEDIDO, LINHA_ENTREGA)"
          " VALUES (:CODIGO_PRODUTO, :QUANTIDADE, :UNIDADE, :PESO, :CODIGO_BARRAS, :CARGA, :SEQUENCIAL_PEDIDO,"
          " :LINHA_ENTREGA)",
          {{"CODIGO_PRODUTO", produto},
           {"QUANTIDADE", quantidade},
           {"UNIDADE", layout.Texto(linha, "UNIDADE")},
           {"PESO", peso},
           {"CODIGO_BARRAS", barras},
           {"CARGA", layout.Texto(linha, "CARGA")},
           {"SEQUENCIAL_PEDIDO", layout.Texto(linha, "SEQUENCIAL_PEDIDO")},
           {"LINHA_ENTREGA", layout.Texto(linha, "LINHA_ENTREGA")}});
    }
    // Closed first so that the query runs again over the lines just inserted and does not keep an
    // earlier import's result.
    Q_TempRemessaArmazem.Close();
    Q_TempRemessaArmazem.Open();
    // With 5 of product 10 for order 1 and 3 for order 2, there are two rows with QUANTIDADE 5 and
    // 3, both with QUANTIDADE_TOTAL 8. If they are the last product, only the second has
    // ULTIMO_REGISTRO 1.
    for (Q_TempRemessaArmazem.First(); !Q_TempRemessaArmazem.Eof(); Q_TempRemessaArmazem.Next()) {
      auto campo = [this](const char* n) { return Q_TempRemessaArmazem.FieldByName(n).Value(); };
      // The totals call: the line's own values go as 0 or blank. p_valida_total_geral is 1 on the
      // last row only, so the check of the whole file runs once, after those of the products.
      c.ExecuteWith(kValida, {{"p_sequencial_romaneio", romaneio},
                              {"p_sequencial_pedido", db::Value(NumeroCampo(QString::fromStdString(
                                                          Texto(campo("SEQUENCIAL_PEDIDO")))))},
                              {"p_quantidade_caracteres", 0.0},
                              {"p_codigo_produto", campo("CODIGO_PRODUTO")},
                              {"p_quantidade", 0.0},
                              {"p_peso", 0.0},
                              {"p_codigo_barras", db::Value(" ")},
                              {"p_linha", 0.0},
                              {"p_quantidade_expedido", campo("QUANTIDADE")},
                              {"p_quantidade_peso", campo("PESO")},
                              {"p_quantidade_nota", campo("QUANTIDADE_TOTAL")},
                              {"p_peso_nota", campo("PESO_TOTAL")},
                              {"p_valida_totais", 1.0},
                              {"p_valida_total_geral", campo("ULTIMO_REGISTRO")}});
    }
    Q_TempRemessaArmazem.Close();
    // Counted within the same transaction, so it sees what the checks above recorded. Only type
    // 'O' holds the import back; a file with other types alone is imported and still lists them.
    const bool obrigatorias =
        c.QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = :r AND TIPO = 'O'",
                     {{"r", romaneio}})
            .AsInteger() > 0;
    if (!obrigatorias) {
      c.ExecuteWith("BEGIN TALVO_VEN.PKG_ROMANEIO.IMPORTACAO_REMESSA(:p_sequencial_romaneio); END;",
                    {{"p_sequencial_romaneio", romaneio}});
      importou = true;
    }
    // Commits whether or not the import ran: a file held back keeps its stored copy and its
    // inconsistencies, which the tab needs to show them.
    if (base.InTransaction()) base.Commit();
  } catch (...) {
    // The rollback comes before the refresh, so that the tab is read from the state before this
    // import. The original error is then passed on.
    if (base.InTransaction()) base.Rollback();
    // Nothing was stored: the tab shows it as it is.
    AtualizaAposAcao("a importação do armazém", [this] {
      AplicaEstadoImportacao();
      EditaRomaneio();
    });
    throw;
  }
  AplicaEstadoImportacao();
  // Goes by whether the import procedure ran, not by whether the list is empty, so a file with
  // only non-mandatory inconsistencies gets the success message while the tab shows them.
  if (importou)
    ui::MessageDlg("Arquivo Importado com Sucesso! ", ui::mtInformation, ui::mbOK);
  else
    ui::MessageDlg("O Arquivo possui inconsistências. Por favor, verifique! ", ui::mtInformation, ui::mbOK);
  // Also runs when the import was held back, so the grid and totals follow the database in both
  // cases.
  reabreItens();
}

void TF_Faturamento_Detalhe_Romaneio::B_DetalhesClick(ui::Component*) {
  auto* detalhe = ui::Form::Create<TF_Faturamento_Detalhe_Romaneio_Remessa>(this);
  // Frees the form on every way out, including an exception from Abre or ShowModal.
  struct Libera {
    TF_Faturamento_Detalhe_Romaneio_Remessa* f;
    ~Libera() { ui::Free(f); }
  } libera{detalhe};
  // Called before ShowModal, which does not return until the form is closed, so the form has its
  // load list when it appears.
  detalhe->Abre(Valor("SEQUENCIAL_ROMANEIO"));
  detalhe->ShowModal();
}
