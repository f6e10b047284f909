// Commands of the import screens beside the items: the CT-e mapping learned at the save, the
// divergence report and the document's DANFE from the document manager.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>
#include <string>

#include "foundation/LibraryApplication.h"
#include "foundation/U_Preview.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Database.h"
#include "platform/db/DelphiDate.h"
#include "platform/net/Http.h"
#include "platform/net/ManagerEdoc.h"
#include "platform/report/FonteDataSet.h"
#include "platform/ui/Messages.h"
#include "purchases/ElementosRelatorio.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ParametrosEdoc.h"

namespace compras {

namespace {

// A category and description already learned are not learned again (the description compared in
// upper case, as the mapping search finds it).
const char* const kSqlParametroCteExiste =
    "SELECT COUNT(*) FROM TALVO_MAT.PARAMETRO_IMPORT_XML_CTE"
    " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :categoria AND UPPER(MATERIAL_DESCRICAO_DE) = UPPER(:descricao)";

const char* const kSqlInsereParametroCte =
    "INSERT INTO TALVO_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA,"
    " MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI,"
    " CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS)"
    " VALUES (:ID_PARAMETRO_IMPORT_XML_CTE, :SEQUENCIAL_CATEGORIA_ENTRADA, UPPER(:MATERIAL_DESCRICAO_DE),"
    " :CODIGO_MATERIAL, :UNIDADE_MEDIDA, :CST_ICMS, :ALIQUOTA_ICMS, :CST_IPI, :ALIQUOTA_IPI, :CST_PIS_COFINS,"
    " :ALIQUOTA_PIS, :ALIQUOTA_COFINS)";

// The day's divergences: a row stored at any time of the day is the day's. A return code without a
// description is still listed.
const char* const kSqlDivergencia =
    "SELECT D.DATA_IMPORTACAO, D.USUARIO_IMPORTACAO, D.CHAVE_NFE, D.CODIGO_EMPRESA, D.CODIGO_RETORNO_SEFAZ,"
    "       S.DESCRICAO_SEFAZ, E.RAZAO_SOCIAL"
    "  FROM TALVO_MAT.DIVERGENCIA_XML D"
    "  LEFT JOIN TALVO_MAT.DIVERGENCIAS_SEFAZ S ON S.CODIGO_RETORNO_SEFAZ = D.CODIGO_RETORNO_SEFAZ"
    "  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = D.CODIGO_EMPRESA"
    " WHERE D.CODIGO_EMPRESA = :Codigo_Empresa"
    "   AND D.DATA_IMPORTACAO >= :Data_Importacao AND D.DATA_IMPORTACAO < :Data_Seguinte";

const char* const kSqlRazaoSocial = "SELECT RAZAO_SOCIAL FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa";

const char* const kTituloDivergencia = "RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA";

// A text printed as it is: the report reads "[...]" as a field.
std::string Literal(std::string s) {
  for (char& c : s)
    if (c == '[') c = '(';
    else if (c == ']') c = ')';
  return s;
}

report::Modelo ModeloDivergencia(const std::string& empresa, const std::string& usuario) {
  using elementos_relatorio::Campo;
  using elementos_relatorio::Linha;
  using elementos_relatorio::Texto;
  using report::Alinhamento;
  report::Modelo m;
  m.titulo = "Divergências da importação do XML";
  m.dados = "divergencias";
  m.imprimeSeVazio = true;
  m.fonte.tamanho = 8;
  m.pagina.tamanho = "A4";
  m.pagina.margemEsquerda = m.pagina.margemDireita = m.pagina.margemTopo = m.pagina.margemBase = 6.35;
  const double largura = 210 - 2 * 6.35;

  auto& cab = m.cabecalhoPagina;
  cab.altura = 38;
  report::Elemento logo;
  logo.tipo = report::TipoElemento::Imagem;
  logo.imagem = "logotipo";
  logo.largura = 30;
  logo.altura = 15;
  cab.elementos.push_back(logo);
  report::Elemento titulo = Texto(35, 4, largura - 35, kTituloDivergencia, true, Alinhamento::Direita);
  titulo.fonte->tamanho = 10;
  titulo.altura = 6;
  cab.elementos.push_back(titulo);
  cab.elementos.push_back(Linha(17, largura));
  cab.elementos.push_back(Texto(0, 19, 18, "Empresa:", true));
  cab.elementos.push_back(Texto(18, 19, largura - 18, Literal(empresa)));
  cab.elementos.push_back(Linha(25, largura));
  struct Coluna {
    const char* titulo;
    const char* campo;
    double x, largura;
  };
  const Coluna colunas[] = {{"Data Importação", "DATA_IMPORTACAO", 0, 29},
                            {"Usuário", "USUARIO_IMPORTACAO", 29, 20},
                            {"Cód. Divergencia", "CODIGO_RETORNO_SEFAZ", 49, 31},
                            {"Descrição Divergencia", "DESCRICAO_SEFAZ", 80, 38},
                            {"Chave NFe", "CHAVE_NFE", 118, largura - 118}};
  m.detalhe.altura = 5;
  for (const Coluna& c : colunas) {
    report::Elemento titulo = Texto(c.x, 27, c.largura, c.titulo, true);
    titulo.fonte->tamanho = 8;
    cab.elementos.push_back(titulo);
    report::Elemento campo = Campo(c.x, c.largura - 1, c.campo);
    if (std::string(c.campo) == "DATA_IMPORTACAO") campo.formato = "dd/mm/yyyy";
    if (std::string(c.campo) == "DESCRICAO_SEFAZ") campo.quebraLinha = true;  // a long description whole
    if (std::string(c.campo) == "CHAVE_NFE") {  // the 44 digits whole
      report::Fonte f;
      f.tamanho = 7;
      campo.fonte = f;
    }
    m.detalhe.elementos.push_back(campo);
  }
  cab.elementos.push_back(Linha(33, largura));

  auto& rod = m.rodapePagina;
  rod.altura = 7;
  rod.elementos.push_back(Linha(0.5, largura));
  rod.elementos.push_back(Texto(0, 1.5, 30, "Talvo"));
  rod.elementos.push_back(Texto(30, 1.5, 60, Literal("Usuário: " + usuario)));
  rod.elementos.push_back(Texto(90, 1.5, 50, "Emissão: [Data] [Hora]"));
  rod.elementos.push_back(Texto(140, 1.5, largura - 140, "Página [Pagina] de [TotalPaginas]", false, Alinhamento::Direita));
  return m;
}

std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

}  // namespace

void ImportacaoXml::gravaParametrosCte(const db::Query& Q_InsereItemNota) {
  // 1. Only an item the mapping found no parameter row for, once per save. The legacy mapping leaves
  // the search on whichever component it read last: there only the description's own row counts (2).
  if (ParametroCteGravado) return;
  if (geracao_ != Geracao::V1 && Q_BuscaParametroImport.Active() && !Q_BuscaParametroImport.IsEmpty()) return;
  // 2. The row may have been stored since the search (another item of this document, another clerk).
  const double categoria = FSeqCategoriaEntrada.IsNull() ? 0.0 : FSeqCategoriaEntrada.AsFloat();
  const db::Field& campoDescricao = RxMemoryData.FieldByName("ProdutoDescricao");
  const std::string descricao = campoDescricao.IsNull() ? std::string() : campoDescricao.AsString();
  db::Connection& c = *base_->Handle();
  if (c.QueryValue(kSqlParametroCteExiste, {{"categoria", categoria}, {"descricao", descricao}}).AsInteger() > 0)
    return;
  // 3. The values the save just wrote for the item; the insert is part of the save's transaction.
  const auto item = [&](const char* nome) { return Q_InsereItemNota.Params().ParamByName(nome).Value(); };
  db::Params p = {{"ID_PARAMETRO_IMPORT_XML_CTE", ProximaSequencia("TALVO_MAT.SQ_PARAMETRO_IMPORT_XML_CTE")},
                  {"SEQUENCIAL_CATEGORIA_ENTRADA", categoria},
                  {"MATERIAL_DESCRICAO_DE", descricao},
                  {"CODIGO_MATERIAL", item("CODIGO_MATERIAL")},
                  {"UNIDADE_MEDIDA", item("CODIGO_UNIDADE_MEDIDA")},
                  {"CST_ICMS", item("CODIGO_SITUACAO_TRIBUTARIA")},
                  {"ALIQUOTA_ICMS", item("ALIQUOTA_ICMS_NFE")},
                  {"CST_IPI", item("SITUACAO_TRIBUTARIA_IPI")},
                  {"ALIQUOTA_IPI", item("ALIQUOTA_IPI_NFE")},
                  {"CST_PIS_COFINS", item("SITUACAO_TRIBUTARIA_PIS")},
                  {"ALIQUOTA_PIS", item("ALIQUOTA_PIS")},
                  {"ALIQUOTA_COFINS", item("ALIQUOTA_COFINS")}};
  c.ExecuteWith(kSqlInsereParametroCte, std::move(p));
  // 4.
  ParametroCteGravado = true;
}

std::string ImportacaoXml::BaixaDanfe() {
  const std::string chave = Apara(nChaveAcesso);
  if (chave.empty()) {
    ui::MessageDlg("Chave de acesso não informada! Não é possível obter o DANFE.", ui::mtWarning, ui::mbOK);
    return {};
  }
  // The service the purchase-invoice list reaches for the company: its address and identification
  // from the company's document parameters (a missing one raises the client's message).
  net::ManagerEdocClient cliente;
  cliente.AutenticacaoBasica = true;
  const net::ManagerEdocParametros parametros = LeParametrosEdoc(*base_, CodigoEmpresa);
  cliente.Configura(parametros);
  const std::string endereco = Apara(
      cliente.Consulta("/ManagerAPIWeb/nfe/imprime", "ChaveNota=" + net::EncodeQueryValue(chave) + "&Url=1"));
  cliente.ValidaExcecao(endereco);
  // A folder of its own per download: an older DANFE of the same key is never what opens.
  QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/talvo-danfe-XXXXXX"));
  if (!pasta.isValid() || endereco.empty()) return {};
  QFile arquivo(pasta.filePath(QString::fromStdString(chave) + QStringLiteral(".pdf")));
  try {
    net::HttpRequest r;
    r.url = endereco;
    r.totalTimeoutMs = 120000;
    // The service's own address serves its PDFs to its user; no other server gets the credentials.
    const std::string& servidor = cliente.ServerURL();
    if (endereco.rfind(servidor, 0) == 0 && (endereco.size() == servidor.size() || endereco[servidor.size()] == '/')) {
      r.user = parametros.usuario;
      r.password = parametros.senha;
    }
    const net::HttpResponse resposta = net::Send(r);
    if (resposta.body.empty() || !arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return {};
    if (arquivo.write(resposta.body.data(), static_cast<qint64>(resposta.body.size())) !=
            static_cast<qint64>(resposta.body.size()) ||
        !arquivo.flush())
      return {};
    arquivo.close();
  } catch (const std::exception&) {
    return {};  // nothing arrived: nothing to open (the folder goes with it)
  }
  pasta.setAutoRemove(false);
  return arquivo.fileName().toStdString();
}

void ImportacaoXml::ImprimeDivergencias() {
  const db::TDateTime hoje = static_cast<double>(static_cast<long long>(db::NowLocal()));
  Q_Divergencia.Close();
  Q_Divergencia.SetDatabase(base_);
  Q_Divergencia.SQL().SetText(kSqlDivergencia);
  Q_Divergencia.ParamByName("Codigo_Empresa").SetAsFloat(CodigoEmpresa);
  Q_Divergencia.ParamByName("Data_Importacao").SetAsDateTime(hoje);
  Q_Divergencia.ParamByName("Data_Seguinte").SetAsDateTime(hoje + 1);
  Q_Divergencia.Open();
  // The company heads the report also on a day without divergences.
  const db::Value empresa = base_->Handle()->QueryValue(kSqlRazaoSocial, {{"empresa", CodigoEmpresa}});
  ppRDivergencia.modelo = ModeloDivergencia(empresa.IsNull() ? std::string() : empresa.AsString(), UsuarioAtual());
  ppRDivergencia.dados = report::Dados();
  report::FonteDataSet fonte(Q_Divergencia, report::FonteDataSet::Modo::Valores);
  ppRDivergencia.dados.Tabela("divergencias", fonte);
  try {
    if (std::unique_ptr<QImage> logo = LogotipoEmpresa()) ppRDivergencia.dados.Imagem("logotipo", *logo);
  } catch (...) {
    // the report prints without the logo
  }
  auto* preview = ui::Form::Create<TF_Preview>(&LibraryApplication());
  struct Libera {
    ui::Form* f;
    ImportacaoXml* m;
    ~Libera() {
      ui::Free(f);
      m->ppRDivergencia.dados = report::Dados();  // the source dies with this call
    }
  } libera{preview, this};
  preview->Execute(ppRDivergencia);
}

}  // namespace compras
