/*
 * Lists the purchase invoices that have a stored XML and writes the ticked ones to files. Choosing
 * a company or changing a date reopens the list through AbreNotas, which brings every row back
 * unticked; Marca and the grid then set MARCA in the rows. B_GravaClick reads those ticks, writes
 * one file for each and clears the tick as it goes. The company list and empresas_ are filled
 * together by AtualizaDados and share their positions, which is how Escolhida finds the code, path
 * and CNPJ of the chosen company.
 */
#include "purchases/U_Nota_Entrada_ExportarXml.h"

#include <QSaveFile>
#include <QString>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "foundation/U_Datamodule_Library.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace {

namespace fs = std::filesystem;

// Compares characters directly, so locale plays no part: "12.345/0001" gives "123450001". A text
// without digits gives an empty string.
std::string Digitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

// The "<Todas>" row has code 0 and no base path: it can be chosen to look at the invoices of all
// permitted companies, but the path test in B_GravaClick stops an export from it. The outer join
// keeps companies that have no PARAMETRO_LIVROS row, also with a Null path.
const char* const kEmpresas =
    "SELECT /*PRG #1753*/ CODIGO_EMPRESA, RAZAO_SOCIAL, CAMINHO_BASE, CGC FROM ("
    " SELECT 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL, NULL CAMINHO_BASE, NULL CGC FROM DUAL"
    " UNION ALL"
    " SELECT E.CODIGO_EMPRESA, '(' || LPAD(TO_CHAR(E.CODIGO_EMPRESA), 2, '0') || ') ' || E.RAZAO_SOCIAL,"
    "        P.CAMINHO_BASE, E.CGC"
    "   FROM TALVO_FIS.EMPRESA E LEFT JOIN TALVO_FIS.PARAMETRO_LIVROS P ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
    "  WHERE TALVO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1) ORDER BY RAZAO_SOCIAL";

// The invoices entered in the period whose supplier's XML is stored; none that received a client's return.
const char* const kNotas =
    "SELECT /*PRG #1753*/ 0 MARCA, N.SEQUENCIAL_NOTA_ENTRADA, N.CODIGO_EMPRESA, N.SITUACAO,"
    "       NVL(MD.CODIGO, MDC.CODIGO) CODIGO_MODELO_DOCUMENTO, N.ESPECIE, N.SERIE, N.NOTA_ENTRADA,"
    "       DECODE(N.SITUACAO, 'A', 'ABERTA', 'D', 'DIVERGÊNCIAS', 'V', 'ADVERTÊNCIAS', 'O', 'AG. ANÁLISE',"
    "              'L', 'ANALISADO', 'C', 'CANCELADA', 'R', 'DENEGADA', 'FECHADA') DESC_SITUACAO,"
    "       T.DESCRICAO DESCRICAO_CATEGORIA,"
    "       CASE WHEN F.CGC IS NOT NULL THEN F.CODIGO_FORNECEDOR ELSE CL.CODIGO_CLIENTE END CODIGO_CLIENTE_FORNECEDOR,"
    "       CASE WHEN F.CGC IS NOT NULL THEN F.RAZAO_SOCIAL ELSE CL.RAZAO_SOCIAL END NOME_CLIENTE_FORNECEDOR,"
    "       N.DATA_EMISSAO, N.DATA_ENTRADA, N.VALOR_TOTAL, N.CHAVE_ACESSO_NFE,"
    "       CASE WHEN N.IMPORTADA = 1 THEN 'Sim' ELSE 'Não' END IMPORTADA_D,"
    "       X.ARQUIVO_XML DOWNLOAD, X.CHAVE"
    "  FROM TALVO_MAT.NOTA_ENTRADA N"
    "  JOIN TALVO_FIS.MDE_XMLNFE X ON X.CHAVE = N.CHAVE_ACESSO_NFE"
    "  JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA T ON T.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
    "  LEFT JOIN TALVO_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD"
    "  LEFT JOIN TALVO_FIS.MODELO_DOCUMENTO_EFD MDC ON MDC.ID_MODELO_DOCUMENTO_EFD = T.ID_MODELO_DOCUMENTO_EFD"
    "  LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
    "  LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
    " WHERE (N.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)"
    "   AND N.ORIGEM IN ('M', 'D', 'R', 'A')"
    "   AND TALVO.PERMISSAO_EMPRESA(N.CODIGO_EMPRESA) = 1"
    "   AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.DEVOLUCAO_CLIENTE DC"
    "                    WHERE DC.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)"
    "   AND N.DATA_ENTRADA BETWEEN :DATA_INICIAL AND :DATA_FINAL"
    " ORDER BY N.DATA_ENTRADA, N.SEQUENCIAL_NOTA_ENTRADA";

void Informa(ui::Component& f, const std::string& texto) {
  f.GetApplication()->MessageBox(texto, "Informação", ui::MB_ICONINFORMATION);
}

}  // namespace

TF_Nota_Entrada_ExportarXml::TF_Nota_Entrada_ExportarXml(ui::Component* owner)
    : TF_DetailGrid5(owner, "TF_Nota_Entrada_ExportarXml") {
  SetCaption("Exportar XML");
  SetClientSize(980, 520);
  // The inherited save button becomes the export button, and the one for new records has no use
  // here.
  B_Novo->SetVisible(false);
  B_Grava->SetCaption("&Exportar");
  B_Grava->SetHint("Exportar XML para a Caminho configurado nos Parâmetros Fiscais");
  auto* topo = new ui::Panel(this, "pnlTopo", this);
  topo->SetAlign(ui::Align::Top);
  topo->SetHeight(64);
  new ui::Label(this, "lblEmpresa", topo, "Empresa", QRect(8, 4, 60, 14));
  cbEmpresa = new ui::ComboBox(this, "cbEmpresa", topo);
  cbEmpresa->SetBounds(8, 20, 300, 22);
  new ui::Label(this, "lblPeriodo", topo, "Período Entrada", QRect(320, 4, 120, 14));
  edtDataInicial = new ui::DateEdit(this, "edtDataInicial", topo);
  edtDataInicial->SetBounds(320, 20, 100, 22);
  edtDataFinal = new ui::DateEdit(this, "edtDataFinal", topo);
  edtDataFinal->SetBounds(426, 20, 100, 22);
  new ui::Label(this, "lblCaminhoTitulo", topo, "Caminho", QRect(8, 46, 60, 14));
  lblCaminho = new ui::Label(this, "lblCaminho", topo, "", QRect(70, 46, 600, 14));
  btnSelecionarTodos = new ui::SpeedButton(this, "btnSelecionarTodos", topo);
  btnSelecionarTodos->SetCaption("Selecionar Todos");
  btnSelecionarTodos->SetBounds(540, 18, 130, 24);
  btnDesmarcarTodos = new ui::SpeedButton(this, "btnDesmarcarTodos", topo);
  btnDesmarcarTodos->SetCaption("Desmarcar Todos");
  btnDesmarcarTodos->SetBounds(674, 18, 130, 24);
  btnInverter = new ui::SpeedButton(this, "btnInverter", topo);
  btnInverter->SetCaption("Inverter Seleção");
  btnInverter->SetBounds(808, 18, 130, 24);
  grdNotas = new ui::GridTableView(this, "grdNotas", this);
  grdNotas->SetAlign(ui::Align::Client);
  grdNotas->SetDataSource(&DS_Nota_Entrada);
  grdNotas->SetEditable(true);
  struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
  };
  const Coluna colunas[] = {
      {"MARCA", "", 28},
      {"CODIGO_EMPRESA", "Emp.", 40},
      {"CODIGO_MODELO_DOCUMENTO", "Mod.", 40},
      {"ESPECIE", "Esp.", 44},
      {"SERIE", "Série", 44},
      {"NOTA_ENTRADA", "Documento", 76},
      {"DESC_SITUACAO", "Situação", 90},
      {"DESCRICAO_CATEGORIA", "Categoria", 140},
      {"CODIGO_CLIENTE_FORNECEDOR", "Remetente", 70},
      {"NOME_CLIENTE_FORNECEDOR", "Razão Social", 200},
      {"DATA_EMISSAO", "Emissão", 80},
      {"DATA_ENTRADA", "Entrada", 80},
      {"VALOR_TOTAL", "Valor Total", 90},
      {"CHAVE_ACESSO_NFE", "Chave de Acesso", 320},
      {"IMPORTADA_D", "Importada", 70},
  };
  for (const Coluna& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("grdNotas") + k.campo, grdNotas, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
    // The tick is the one column open to editing; the rest describe the invoice and stay
    // read-only.
    if (std::string(k.campo) == "MARCA") {
      c->SetKind(ui::ColumnKind::CheckBox);
    } else {
      c->SetReadOnly(true);
    }
  }
  // The queries take their connection from DataModule_Library, so it must exist before this form
  // is built.
  Q_Empresa.SetDatabase(&DataModule_Library->Database1);
  Q_Empresa.SQL().SetText(kEmpresas);
  Q_Nota_Entrada.SetDatabase(&DataModule_Library->Database1);
  // Ticking edits and posts rows of a join over several tables. Cached updates hold those posts in
  // memory, and the SQL selects the constant 0 as MARCA, so reopening the query loses the ticks.
  Q_Nota_Entrada.SetCachedUpdates(true);
  Q_Nota_Entrada.SetUpdateObject(&UpdNotas);
  Q_Nota_Entrada.SQL().SetText(kNotas);
  cbEmpresa->OnSelect = [this](ui::Component*) {
    // The path label is refreshed with the choice because it shows where B_GravaClick will write.
    lblCaminho->SetCaption(Escolhida().caminho);
    AbreNotas();
  };
  for (ui::DateEdit* d : {edtDataInicial, edtDataFinal}) d->OnChange = [this](ui::Component*) { AbreNotas(); };
  btnSelecionarTodos->OnClick = [this](ui::Component*) { Marca(1); };
  btnDesmarcarTodos->OnClick = [this](ui::Component*) { Marca(0); };
  btnInverter->OnClick = [this](ui::Component*) { Marca(-1); };
  B_Grava->OnClick = ui::Handler(this, &TF_Nota_Entrada_ExportarXml::B_GravaClick);
}

// With nothing selected, or an index outside the list, the answer is a shared empty entry: code 0
// and no path. Otherwise the reference points into empresas_ and dies when AtualizaDados clears
// the vector, so a caller that needs it longer takes a copy.
const TF_Nota_Entrada_ExportarXml::Empresa& TF_Nota_Entrada_ExportarXml::Escolhida() const {
  static const Empresa nenhuma;
  const int i = cbEmpresa->ItemIndex();
  return i >= 0 && i < static_cast<int>(empresas_.size()) ? empresas_[i] : nenhuma;
}

// The dates are set before AtualizaDados because that call already opens the list and needs both
// of them. The company can be selected only after its list is loaded, so the invoices are read
// once more at the end. A company missing from the list, for instance one not permitted to the
// user, leaves the selection as it was.
void TF_Nota_Entrada_ExportarXml::Abre(double empresa, double hoje) {
  edtDataInicial->SetDate(hoje);
  edtDataFinal->SetDate(hoje);
  AtualizaDados();
  for (size_t i = 0; i < empresas_.size(); ++i)
    if (empresas_[i].codigo == empresa) cbEmpresa->SetItemIndex(static_cast<int>(i));
  lblCaminho->SetCaption(Escolhida().caminho);
  AbreNotas();
}

void TF_Nota_Entrada_ExportarXml::AtualizaDados() {
  // Taken before empresas_ is cleared: the code identifies the company across the reload, while
  // its position may change.
  const double atual = Escolhida().codigo;
  Q_Empresa.Close();
  Q_Empresa.Open();
  empresas_.clear();
  std::vector<std::string> nomes;
  for (Q_Empresa.First(); !Q_Empresa.Eof(); Q_Empresa.Next()) {
    // Null columns become empty strings; CAMINHO_BASE and CGC are Null for the "<Todas>" row.
    const auto t = [&](const char* c) {
      return Q_Empresa.FieldByName(c).IsNull() ? std::string() : Q_Empresa.FieldByName(c).AsString();
    };
    // Each pass adds one entry to both lists, Null or not, so that position i in the combo box
    // stays entry i in empresas_. The CNPJ is reduced to digits here because it becomes a folder
    // name.
    empresas_.push_back({Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat(), t("CAMINHO_BASE"), Digitos(t("CGC"))});
    nomes.push_back(t("RAZAO_SOCIAL"));
  }
  cbEmpresa->SetItems(nomes);
  for (size_t i = 0; i < empresas_.size(); ++i)
    if (empresas_[i].codigo == atual) cbEmpresa->SetItemIndex(static_cast<int>(i));
  lblCaminho->SetCaption(Escolhida().caminho);
  AbreNotas();
}

// On an empty or incomplete date it returns before closing anything, so the former list and its
// ticks stay on screen.
void TF_Nota_Entrada_ExportarXml::AbreNotas() {
  // The period is read once both dates are whole: a date being typed changes the list only when it
  // is complete, and is never reported as invalid half-way.
  db::TDateTime inicial = 0, final = 0;
  if (edtDataInicial->IsEmpty() || edtDataFinal->IsEmpty() ||
      !ui::DateEdit::ParseDate(edtDataInicial->Text(), inicial) || !ui::DateEdit::ParseDate(edtDataFinal->Text(), final))
    return;
  Q_Nota_Entrada.Close();
  // Code 0, from "<Todas>" or from no selection, switches off the company test in the SQL; the
  // permission test on each invoice's company still applies.
  Q_Nota_Entrada.ParamByName("CODIGO_EMPRESA").SetAsFloat(Escolhida().codigo);
  // The whole part of a date value is the day and the fraction is the time, so floor gives
  // midnight of each day.
  Q_Nota_Entrada.ParamByName("DATA_INICIAL").SetAsDateTime(std::floor(inicial));
  Q_Nota_Entrada.ParamByName("DATA_FINAL").SetAsDateTime(std::floor(final));
  Q_Nota_Entrada.Open();
}

void TF_Nota_Entrada_ExportarXml::Marca(int marca) {
  if (!Q_Nota_Entrada.Active()) return;
  // The pass below moves the cursor through all rows, so the current invoice is remembered by its
  // key and found again afterwards.
  const db::Value atual = Q_Nota_Entrada.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  // Without this the grid would follow the cursor and repaint at every row.
  Q_Nota_Entrada.DisableControls();
  for (Q_Nota_Entrada.First(); !Q_Nota_Entrada.Eof(); Q_Nota_Entrada.Next()) {
    db::Field& m = Q_Nota_Entrada.FieldByName("MARCA");
    Q_Nota_Entrada.Edit();
    // For 0 and 1 the argument is the new tick itself. For -1 the current one is flipped: 1
    // becomes 0, anything else becomes 1.
    m.SetAsFloat(marca >= 0 ? marca : (m.AsFloat() == 1 ? 0 : 1));
    Q_Nota_Entrada.Post();
  }
  // On an empty list there was no current invoice, the key is Null and there is nothing to look
  // for.
  if (!atual.IsNull()) Q_Nota_Entrada.Locate("SEQUENCIAL_NOTA_ENTRADA", atual);
  Q_Nota_Entrada.EnableControls();
}

void TF_Nota_Entrada_ExportarXml::B_GravaClick(ui::Component*) {
  if (!Q_Nota_Entrada.Active()) return;
  db::Query& q = Q_Nota_Entrada;
  // A tick just clicked may still be in the edit buffer; posting it makes it count in the pass
  // below.
  if (q.State() == db::DataSetState::Edit) q.Post();
  bool algum = false;
  // Stops at the first ticked row. The cursor is then somewhere in the list, so the export loop
  // starts again with First.
  for (q.First(); !q.Eof() && !algum; q.Next()) algum = q.FieldByName("MARCA").AsFloat() == 1;
  if (!algum) return Informa(*this, "Não há notas fiscais selecionadas.");
  // A copy, so path and CNPJ stay the same for the whole export, whatever happens to empresas_.
  const Empresa empresa = Escolhida();
  // A path made of blanks counts as missing. This is also where an export for "<Todas>" ends, as
  // its path is Null.
  if (QString::fromStdString(empresa.caminho).trimmed().isEmpty())
    return Informa(*this, "É necessário configurar o Caminho Base na aba \"Importação XML\" dos Parâmetros Fiscais.");
  if (GetApplication()->MessageBox("Deseja exportar o arquivo XML das Notas selecionadas?", "Informação",
                                   ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
    return;
  const db::Value atual = q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  int gravados = 0, existentes = 0;
  q.DisableControls();
  try {
    for (q.First(); !q.Eof(); q.Next()) {
      if (q.FieldByName("MARCA").AsFloat() != 1) continue;
      const db::DateParts d = db::DecodeDateTime(q.FieldByName("DATA_ENTRADA").AsDateTime());
      char mes[16];
      // Zero padding keeps the folders in time order when sorted by name: year 2024, month 3 gives
      // "2024-03".
      std::snprintf(mes, sizeof mes, "%04d-%02d", d.year, d.month);
      // Folder and file names from digits only: nothing stored can climb out of the base path.
      const fs::path pasta = fs::path(empresa.caminho) / empresa.cnpj / mes;
      const fs::path arquivo = pasta / ("NF" + Digitos(q.FieldByName("CHAVE").AsString()) + ".xml");
      std::error_code erro;
      // Creates all missing levels at once, and an existing folder is no error. The error code
      // form is used so that the message can name the folder.
      fs::create_directories(pasta, erro);
      if (erro) throw std::runtime_error("Não foi possível criar a pasta " + pasta.string() + ": " + erro.message());
      // An existing file is not rewritten, yet its row goes on to lose the tick like a written
      // one.
      if (fs::exists(arquivo)) {
        ++existentes;
      } else {
        const std::string xml = q.FieldByName("DOWNLOAD").IsNull() ? std::string() : q.FieldByName("DOWNLOAD").AsString();
        // QSaveFile writes to a temporary file and puts it under the final name only on commit. A
        // failed write therefore leaves no partial file, which the next export would take for an
        // existing one and skip.
        QSaveFile f(QString::fromStdString(arquivo.string()));
        if (!f.open(QIODevice::WriteOnly) || f.write(xml.data(), static_cast<qint64>(xml.size())) !=
                                                 static_cast<qint64>(xml.size()) || !f.commit())
          throw std::runtime_error("Não foi possível gravar o arquivo " + arquivo.string() + ".");
        ++gravados;
      }
      // The tick goes only after the file is in place. If a later row throws, the rows still
      // ticked are the ones left to export, and a second run goes on from there.
      q.Edit();
      q.FieldByName("MARCA").SetAsFloat(0);
      q.Post();
    }
  } catch (...) {
    // Files already written stay. The controls must be enabled again before the exception goes on,
    // or the grid would remain frozen.
    q.EnableControls();
    throw;
  }
  if (!atual.IsNull()) q.Locate("SEQUENCIAL_NOTA_ENTRADA", atual);
  q.EnableControls();
  std::string texto = "Arquivos exportados com sucesso no caminho \"" + empresa.caminho + "\"!";
  if (existentes > 0)
    texto += "\r" + std::to_string(gravados) + " arquivo(s) gravado(s); " + std::to_string(existentes) +
             " já existia(m) e não foi(ram) regravado(s).";
  Informa(*this, texto);
}
