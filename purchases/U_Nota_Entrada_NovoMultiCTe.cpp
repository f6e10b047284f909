// The list's "Multi CTe" page: the CT-e the freight platform issued for the company's loads (the
// items' and the complementary ones) not yet finished, each turned into a purchase invoice by the
// XML import forms without the clerk. A failure is written on the row and shown in its "Erro"
// column after the page is searched again; the save undoes its own writes, so the error it leaves
// on the row survives it.
#include <QString>

#include <cmath>
#include <stdexcept>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "freight/MultiCTe.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Novo.h"
#include "purchases/U_Nota_Entrada_NovoSql.h"

namespace {

// A null field reads as an empty string here, so callers need no null test of their own before
// comparing or concatenating.
std::string Texto(const db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }
// Serves to tell blank text from real content; the import still receives the XML untrimmed.
std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// The letter case of TIPO is ignored, but surrounding spaces are not. The answer picks the table
// that gets the error text, the settings that must exist and the category of the invoice.
bool Complementar(const std::string& tipo) { return QString::fromStdString(tipo).toUpper() == "MULTICTE COMPLEMENTAR"; }

// The application's exception handler for as long as an import runs, none again afterwards.
struct TratadorExcecao {
  // The application object is borrowed. Because the clearing is done in the destructor, it also
  // happens when the save throws, and the handler, which holds the form's pointer, is not left
  // installed.
  ui::Application* app;
  TratadorExcecao(ui::Application* a, ui::ExceptionHandler h) : app(a) { app->SetOnException(std::move(h)); }
  ~TratadorExcecao() { app->SetOnException(nullptr); }
};

}  // namespace

// Builds the controls and prepares the query without opening it; rows appear once PesquisaMultiCTE
// runs.
void TF_Nota_Entrada_Novo::CriaPaginaMultiCTE() {
  auto* topo = new ui::Panel(this, "pnlFerramentasMultiCTe", tsMultiCTe);
  topo->SetAlign(ui::Align::Top);
  topo->SetHeight(52);
  new ui::Label(this, "lblPeriodoEmissaoMultiCTe", topo, "Período Emissão", QRect(8, 4, 120, 14));
  cxDataInicialMultiCTe = new ui::DateEdit(this, "cxDataInicialMultiCTe", topo);
  cxDataInicialMultiCTe->SetBounds(8, 20, 100, 22);
  cxDataFinalMultiCTe = new ui::DateEdit(this, "cxDataFinalMultiCTe", topo);
  cxDataFinalMultiCTe->SetBounds(112, 20, 100, 22);
  btnImportarMultiCTE = new ui::SpeedButton(this, "btnImportarMultiCTE", topo);
  btnImportarMultiCTE->SetCaption("Importar Multi CTe");
  btnImportarMultiCTE->SetBounds(224, 18, 150, 24);
  btnPosicinarInconcistencia = new ui::SpeedButton(this, "btnPosicinarInconcistencia", topo);
  btnPosicinarInconcistencia->SetCaption("Posicionar na Inconsistência");
  btnPosicinarInconcistencia->SetBounds(378, 18, 200, 24);

  view_MultiCTE = new ui::GridTableView(this, "view_MultiCTE", tsMultiCTe);
  view_MultiCTE->SetAlign(ui::Align::Client);
  view_MultiCTE->SetDataSource(&DS_MultiCTE);
  // Field, caption and width of each grid column. The component name is the view's name plus the
  // field, so TIPO gives view_MultiCTETIPO, and a repeated field would repeat a name.
  const std::tuple<const char*, const char*, int> colunas[] = {
      {"TIPO", "Tipo", 140},          {"CTE_CHAVE_ACESSO", "Chave de Acesso", 300}, {"NNF", "Número", 70},
      {"SERIE", "Série", 40},         {"CTE_DATA_EMISSAO", "Emissão", 90},         {"DESCRICAO_SITUACAO", "Situação", 100},
      {"NOTA_ENTRADA", "Nota Entrada", 90}, {"CTE_LOG_ERROS", "Erro", 420}};
  for (const auto& [campo, titulo, largura] : colunas) {
    auto* c = new ui::GridColumn(this, std::string("view_MultiCTE") + campo, view_MultiCTE, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    c->SetReadOnly(true);
  }
  // The button's own handler is assigned further down. That order works because the lambda looks
  // at the button when the grid is double-clicked, not now.
  view_MultiCTE->OnDblClick = [this](ui::Component*) { btnPosicinarInconcistencia->Click(); };

  // Its parent is the form and not the page, so it can be centred over the whole window. It stays
  // hidden until an import places and shows it.
  pnlAguarde = new ui::Panel(this, "pnlAguarde", this);
  pnlAguarde->SetCaption("Aguarde, criando nota!");
  pnlAguarde->SetVisible(false);

  Q_MultiCTE.Name = "Q_MultiCTE";
  Q_MultiCTE.SetDatabase(&DataModule_Library->Database1);
  Q_MultiCTE.SetCachedUpdates(true);
  Q_MultiCTE.SQL().SetText(nota_entrada_sql::kMultiCTe);
  btnImportarMultiCTE->OnClick = ui::Handler(this, &TF_Nota_Entrada_Novo::btnImportarMultiCTEClick);
  btnPosicinarInconcistencia->OnClick = ui::Handler(this, &TF_Nota_Entrada_Novo::btnPosicinarInconcistenciaClick);
}

void TF_Nota_Entrada_Novo::PesquisaMultiCTE() {
  ui::WaitCursor ampulheta;
  db::Query& q = Q_MultiCTE;
  // A stored SQLOriginalMultiCTE takes precedence over the built-in text. When the preparation
  // returns false the method leaves without opening the query.
  if (!PreparaPesquisaPagina(q, SQLOriginalMultiCTE.empty() ? std::string(nota_entrada_sql::kMultiCTe) : SQLOriginalMultiCTE,
                             nota_entrada_sql::Pagina::MultiCTe, cxDataInicialMultiCTe, cxDataFinalMultiCTe))
    return;
  q.Open();
  view_MultiCTE->ApplyBestFit();
}

void TF_Nota_Entrada_Novo::GravaLogErroMultiCTE(double FProtocoloIntegracao, const std::string& FMessage) {
  // The table is chosen from the current row of the query, not from the protocol passed in.
  // Callers must therefore still be on the row that owns the protocol; with no row at hand the
  // item table is used.
  const bool complementar =
      Q_MultiCTE.Active() && !Q_MultiCTE.IsEmpty() && Complementar(Texto(Q_MultiCTE.FieldByName("TIPO")));
  // An empty message is stored as NULL, which is how an import wipes the previous error. Longer
  // text is cut to its first 4000 bytes, so 4500 bytes lose the last 500.
  DataModule_Library->Database1.Session().ExecuteWith(
      std::string("UPDATE /*PRG# 1753*/ ") +
          (complementar ? "TALVO_VEN.MULTICTE_COMPLEMENTAR" : "TALVO_VEN.ITEM_MULTICTE") +
          " SET CTE_LOG_ERROS = :m WHERE PROTOCOLO_INTEGRACAO = :p",
      {{"m", FMessage.empty() ? db::Value() : db::Value(FMessage.substr(0, 4000))}, {"p", FProtocoloIntegracao}});
}

void TF_Nota_Entrada_Novo::NotificarErroMultiCTE(ui::Component*, const std::exception& E) {
  // Without a current row there is no protocol to write the error against, so the exception is
  // dropped here.
  if (!Q_MultiCTE.Active() || Q_MultiCTE.IsEmpty()) return;
  GravaLogErroMultiCTE(Q_MultiCTE.FieldByName("PROTOCOLO_INTEGRACAO").AsFloat(), E.what());
}

void TF_Nota_Entrada_Novo::btnImportarMultiCTEClick(ui::Component*) {
  db::Query& q = Q_MultiCTE;
  if (!q.Active() || q.IsEmpty()) return;
  // Protocol and key are copied out first: the search at the end reloads the query, and the
  // protocol is then needed to find the row again.
  const double protocolo = q.FieldByName("PROTOCOLO_INTEGRACAO").AsFloat();
  const std::string chave = Texto(q.FieldByName("CTE_CHAVE_ACESSO"));
  db::Database& base = DataModule_Library->Database1;
  const double empresa = EmpresaEscolhida();
  try {
    // The old error goes before anything is tested, so whatever text is on the row afterwards
    // belongs to this attempt.
    GravaLogErroMultiCTE(protocolo, "");
    freight::ParametroMultiCte p;
    // Returns a text when a setting is missing, and that text becomes the row's error without an
    // import being tried. Otherwise p carries the categories used below.
    const auto falta = freight::FaltaConfiguracao(base, empresa, q.FieldByName("CTE_DATA_EMISSAO").Value(), p,
                                                  Complementar(Texto(q.FieldByName("TIPO"))));
    if (falta) {
      GravaLogErroMultiCTE(protocolo, *falta);
    } else {
      // This member hands the category over to importaCTeMultiCTe, which does not receive it as an
      // argument; it must be set before that call.
      id_categoria_MultiCTe = Complementar(Texto(q.FieldByName("TIPO"))) ? p.categoriaComplementar : p.categoria;
      pnlAguarde->SetBounds((ClientWidth() - 300) / 2, (ClientHeight() - 60) / 2, 300, 60);
      pnlAguarde->SetVisible(true);
      // The import blocks the event loop, so the panel is raised and painted at once instead of
      // waiting for a paint event.
      pnlAguarde->Widget()->raise();
      pnlAguarde->Widget()->repaint();
      // Hides the waiting panel when the block is left, whether the import returns or throws, and
      // before the catch writes the error.
      struct Esconde {
        ui::Panel* p;
        ~Esconde() { p->SetVisible(false); }
      } esconde{pnlAguarde};
      importaCTeMultiCTe(empresa, chave);
    }
  } catch (const std::exception& e) {
    // The save undid what it wrote (an invoice whose closing was refused stays).
    GravaLogErroMultiCTE(protocolo, e.what());
  }
  // Runs after success and failure alike, so the grid shows what is now stored. The row is then
  // sought by protocol, since the new search lost the position.
  PesquisaMultiCTE();
  q.Locate("PROTOCOLO_INTEGRACAO", {db::Value(protocolo)});
}

void TF_Nota_Entrada_Novo::importaCTeMultiCTe(double empresa, const std::string& chave) {
  // Closed and reopened so that the parameters belong to the company of this import and not to one
  // read earlier.
  Q_ParametrosEDoc.Close();
  Q_ParametrosEDoc.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
  Q_ParametrosEDoc.Open();
  codEmpresa = empresa;
  db::Query& q = Q_MultiCTE;
  // The XML comes from the current row of the list, so the caller must not move or reload the
  // query before this point.
  const std::string xml = Texto(q.FieldByName("CTE_XML"));
  if (Apara(xml).empty())
    throw std::runtime_error("Erro ao importar XML do CTe: Chave de Acesso: " + chave + " não encontrada!");
  db::Database& base = DataModule_Library->Database1;
  std::unique_ptr<freight::ImportacaoNotaEntrada> importacao;
  std::string versao;
  bool legado = false;  // CT-e 1.04 and 2.0: the legacy import screen
  try {
    // The version decides both steps. 1.04 and 2.0 are read and saved as V1; 3.00 is read and
    // saved as V3; 4.00 is read as V3 but saved as V2.
    versao = freight::MultiCTe::RetornaVersaoXml(xml);
    legado = versao == "1.04" || versao == "2.0";
    if (versao != "3.00" && versao != "4.00" && !legado)
      throw std::runtime_error("Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe!");
    importacao = freight::AbreImportacaoNotaEntrada()(base);
    importacao->Le(legado ? "V1" : "V3", xml);
  } catch (const std::exception& e) {
    // Adds the access key to the reason. An unsupported version, thrown just above, passes through
    // here too and so also ends with the key.
    throw std::runtime_error(std::string("Erro ao importar XML: ") + e.what() + " - Chave de Acesso: " + chave);
  }
  // Installed only after the XML was read: reading errors travel as exceptions to the button's
  // handler, while errors that reach the application during the save are logged on the row.
  TratadorExcecao tratador(GetApplication(), [this](ui::Component* s, const std::exception& e) { NotificarErroMultiCTE(s, e); });
  const freight::ParametroMultiCte p = freight::LeParametroMultiCte(base, empresa);
  freight::DadosImportacaoCTe d;
  d.codigoEmpresa = empresa;
  d.ufEmpresa = Q_ParametrosEDoc.IsEmpty() ? std::string() : Texto(Q_ParametrosEDoc.FieldByName("UF_EMPRESA"));
  d.chaveAcesso = chave;
  d.xml = xml;
  // A missing issue date is passed as 0, and the entry date then takes the same 0.
  d.dataEmissao = q.FieldByName("CTE_DATA_EMISSAO").IsNull() ? 0 : q.FieldByName("CTE_DATA_EMISSAO").AsFloat();
  d.dataEntrada = d.dataEmissao;  // both dates are the CT-e's issue date
  d.categoriaEntrada = db::FloatToStr(id_categoria_MultiCTe);
  // Layout 3.00 goes to the newest form, which also takes the account and cost object; 4.00 to the other.
  const bool atual = versao == "3.00";
  if (atual) {
    d.conta = p.numeroConta;
    d.objetoCusto = p.objetoCusto;
    d.descricaoConta = p.descricaoConta;
    d.descricaoObjetoCusto = p.descricaoObjetoCusto;
  }
  // The save writes the invoice in a transaction of its own (under a savepoint of one left open).
  importacao->Grava(atual ? "V3" : legado ? "V1" : "V2", d);
}

void TF_Nota_Entrada_Novo::btnPosicinarInconcistenciaClick(ui::Component*) {
  db::Query& m = Q_MultiCTE;
  if (!m.Active() || m.IsEmpty()) return;
  const int campo = ComboCampo->ItemIndex();
  const std::string operador = ComboOperador->Text(), texto = Word_Search->Text();
  // Puts the clerk's search field, operator and text back on leaving, also if the search or the
  // edit throws. The three values were copied before being overwritten.
  struct Devolve {
    TF_Nota_Entrada_Novo* f;
    int campo;
    std::string operador, texto;
    ~Devolve() {
      f->ComboCampo->SetItemIndex(campo);
      f->ComboOperador->SetText(operador);
      f->Word_Search->SetText(texto);
    }
  } devolve{this, campo, operador, texto};
  ComboCampo->SetItemIndex(static_cast<int>(nota_entrada_sql::Campo::Chave));
  ComboOperador->SetText("=");
  Word_Search->SetText(Texto(m.FieldByName("CTE_CHAVE_ACESSO")));
  // Both values are read before the search runs. Without an invoice the XML import page is
  // searched for the key; with one, the invoice page is.
  const bool semNota = m.FieldByName("SEQUENCIAL_NOTA_ENTRADA").IsNull();
  const std::string situacao = Texto(m.FieldByName("SITUACAO_NOTA_ENTRADA"));
  pgPrincipal->SetActivePage(semNota ? tsImportaXML : tsNotas);
  btnLocalizaClick(btnLocaliza);
  // Editing starts just for an invoice in situation A or D, and only if the search really brought
  // a row; otherwise the clerk is left on the search result.
  if (!semNota && (situacao == "A" || situacao == "D") && Q_Nota_Entrada.Active() && !Q_Nota_Entrada.IsEmpty())
    B_AlteraClick(nullptr);
}
