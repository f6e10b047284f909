#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

#include <QFont>
#include <cmath>
#include <utility>

#include "foundation/DespachoImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Messages.h"
#include "printing/U_Impressao_Guia_Transito_Abrenta.h"  // SifPlanta

TF_Rel_Nota_Avulsa_Certificado_Inspecao* F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr;

namespace {

using F = TF_Rel_Nota_Avulsa_Certificado_Inspecao;
using print::FonteTamanho;
using print::TamanhoLPP;

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

std::string Configurado(const char* coluna) {
  const db::Value v = LeConfiguracao(coluna);
  return v.IsNull() ? std::string() : RetiraEspacos(v.AsString());
}

std::string Txt(db::Query& q, const char* coluna) { return certificado::Txt(q, coluna); }

constexpr const char* kSqlVerificaImprimeDados =
    "SELECT IMPRIME_DADOS_CERTIFICADO, CODIGO_EMPRESA FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";
constexpr const char* kSqlParametroImpressao =
    "SELECT NVL(SERIE_CERTIFICADO, 1) SERIE, NVL(GRAUS_CERTIFICADO, 0) GRAUS, NVL(VIAS_CERTIFICADO, 3) VIAS,"
    " INFORMAR_NUMERO_SIF FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";
// The products of the invoice by edibility, the value of its first item first.
constexpr const char* kSqlComestivel =
    "SELECT /*PRG#8939*/ NVL(PROD.COMESTIVEL, 0) COMESTIVEL, MIN(ITEM.SEQUENCIAL_ITEM_NOTA_SERVICO) PRIMEIRO"
    "  FROM TALVO_MAT.NOTA_SAIDA NOTA"
    "  JOIN TALVO_MAT.ITEM_NOTA_SERVICO ITEM ON ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA"
    "  JOIN TALVO_VEN.PRODUTO PROD ON PROD.CODIGO_PRODUTO = ITEM.CODIGO_PRODUTO"
    " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = :NOTA AND NOTA.CODIGO_EMPRESA = :EMPRESA"
    " GROUP BY NVL(PROD.COMESTIVEL, 0) ORDER BY PRIMEIRO";

// The page rows. A guide row without a match falls to 44 x 136; a certificate
// row to 44 lines, the rest as the job holds it.
struct Nomeada {
  std::vector<const char*> nomes;
  LinhaGeometria linha;
};

GeometriaCertificado G(int linhas, int colunas = 0, std::optional<TamanhoLPP> lpp = std::nullopt,
                       std::optional<FonteTamanho> cpi = std::nullopt) {
  return {linhas, colunas, lpp, cpi};
}

const std::vector<Nomeada>& TabelaGuias() {
  static const std::vector<Nomeada> t = {
      {{"ex_impressao_guia_transito_abrenta_para"}, {G(51, 136)}},
      {{"ex_impressao_guia_transito_vessaro", "ex_ImpressaoGuiaTransitoVessaroQuarne",
        "ex_impressao_guia_transito_vessaro_talpeda"},
       {G(57, 155, TamanhoLPP::Oito, FonteTamanho::S20cpp)}},
      {{"ex_impressao_guia_transito_quarne"}, {G(44, 136, TamanhoLPP::Seis, FonteTamanho::S20cpp)}},
      {{"ex_impressao_guia_transito_cordeva"}, {G(64, 160, TamanhoLPP::Oito, FonteTamanho::S17cpp)}},
      {{"ex_impressao_guia_transito_lusterna"}, {G(51, 136, TamanhoLPP::Seis, FonteTamanho::S17cpp)}},
      // Not the Pelundo guide's export name (its "P" is upper case): that one arrives on 44 x 136.
      {{"ex_ImpressaoGuiaTransitopelundo"}, {G(48, 133, TamanhoLPP::Seis, FonteTamanho::S17cpp)}},
      {{"ex_impressao_guia_transito_tarumbo"}, {G(64, 133, TamanhoLPP::Oito, FonteTamanho::S17cpp)}},
      {{"ex_impressao_guia_transito_zembra_pomarelo"}, {G(48, 136)}},
      {{"ex_impressao_guia_transito_kxt_beef"},
       {G(44, 136, TamanhoLPP::Seis, FonteTamanho::S17cpp), G(63, 140, TamanhoLPP::Oito, FonteTamanho::S17cpp),
        true}},
      {{"ex_impressao_guia_transito_lrw_alimentos"},
       {G(44, 136, TamanhoLPP::Seis, FonteTamanho::S17cpp), G(44, 136, TamanhoLPP::Seis, FonteTamanho::S17cpp),
        true}},
  };
  return t;
}

const std::vector<Nomeada>& TabelaCertificados() {
  static const std::vector<Nomeada> t = {
      {{"ex_impressao_certificado_sanitario_gualtero", "ex_impressao_certificado_sanitario_abrenta_para"}, {G(51)}},
      {{"ex_impressao_certificado_sanitario_vessaro", "ex_impressao_certificado_sanitario_ternilo",
        "ex_impressao_certificado_sanitario_vessaro_talpeda", "ex_ImpressaoCertificadoSanitarioVessaroQuarne",
        "ex_impressao_certificado_sanitario_vessaro_morvilo"},
       {G(57, 155, TamanhoLPP::Oito, FonteTamanho::S20cpp)}},
      {{"ex_impressao_certificado_sanitario_cordeva"}, {G(64, 160, TamanhoLPP::Oito, FonteTamanho::S17cpp)}},
      {{"ex_ImpressaoCertificadoSanitarioPelundo"}, {G(48, 133, TamanhoLPP::Seis, FonteTamanho::S17cpp)}},
      {{"ex_impressao_certificado_sanitario_tarumbo"}, {G(64, 133, TamanhoLPP::Oito, FonteTamanho::S17cpp)}},
      {{"ex_impressao_certificado_sanitario_kxt_beef"}, {G(44, 136, TamanhoLPP::Seis, FonteTamanho::S17cpp)}},
      {{"ex_impressao_certificado_sanitario_lrw_alimentos"}, {G(48, 136, TamanhoLPP::Seis, FonteTamanho::S17cpp)}},
  };
  return t;
}

LinhaGeometria Procura(const std::vector<Nomeada>& tabela, const std::string& nome, LinhaGeometria outra) {
  const std::string n = RetiraEspacos(nome);
  for (const Nomeada& r : tabela)
    for (const char* candidato : r.nomes)
      if (n == candidato) return r.linha;
  return outra;
}

}  // namespace

LinhaGeometria GeometriaGuia(const std::string& nome) { return Procura(TabelaGuias(), nome, {G(44, 136)}); }
LinhaGeometria GeometriaCertificadoSanitario(const std::string& nome) {
  return Procura(TabelaCertificados(), nome, {G(44)});
}

std::string F::SqlRelatorio(bool zembra) {
  const std::string sifProduto = zembra ? "PROD.CODIGO_PRODUTO || '/' || E.SIF" : "";
  std::string s =
      "SELECT /*PRG# 248*/ R.*,"
      " CASE WHEN R.NOTA_INI = R.NOTA_FIM THEN '' || R.NOTA_INI ELSE R.NOTA_INI || ' a ' || R.NOTA_FIM END NOTAS,"
      " CASE WHEN R.CONSIGNATARIO_INI = R.CONSIGNATARIO_FIM THEN R.CONSIGNATARIO_INI ELSE 'DIVERSOS' END"
      "   CONSIGNATARIO,"
      " CASE WHEN R.DESTINO_INI = R.DESTINO_FIM THEN R.DESTINO_INI ELSE 'DIVERSOS' END DESTINO,"
      " CASE WHEN R.ENDERECO_DESTINO_INI = R.ENDERECO_DESTINO_FIM THEN R.ENDERECO_DESTINO_INI ELSE 'DIVERSOS' END"
      "   ENDERECO_DESTINO"
      " FROM (SELECT G.*, MIN(G.NOTA_SAIDA) OVER () NOTA_INI, MAX(G.NOTA_SAIDA) OVER () NOTA_FIM,"
      "              COUNT(*) OVER () QUANTIDADE_TOTAL, SUM(G.PESO) OVER () PESO_TOTAL"
      "         FROM (SELECT ";
  if (zembra) s += sifProduto + " CODIGO_PRODUTO_SIF, ";
  s +=
      "NVL(PROD.DESCRICAO_CERTIFICADO, ITEM.DESCRICAO) DESCRICAO,"
      " ITEM.CODIGO_UNIDADE_MEDIDA VOLUME1, PROD.ESPECIE_VOLUMES VOLUME2,"
      " CASE WHEN PROD.SEQUENCIAL_PRODUTO IS NULL THEN ITEM.CODIGO_UNIDADE_MEDIDA ELSE PROD.ESPECIE_VOLUMES END"
      "   NATUREZA_VOLUME,"
      " E.CIDADE || ' - ' || E.UF PONTO_EMBARQUE, E.CIDADE CIDADE, E.ENDERECO ENDERECO_ORIGEM,"
      " E.RAZAO_SOCIAL REMETENTE, E.RAZAO_SOCIAL EMBARCADOR, NVL(MAX(NOTA.MARCA), ' ') MARCA,"
      " MIN(CLI.RAZAO_SOCIAL) CONSIGNATARIO_INI, MAX(CLI.RAZAO_SOCIAL) CONSIGNATARIO_FIM,"
      " E.ESTABELECIMENTO_ORIGEM ESTABELECIMENTO_ORIGEM, E.SIF SIF,"
      " MIN(CLI.CIDADE || ' - ' || CLI.UF) DESTINO_INI, MAX(CLI.CIDADE || ' - ' || CLI.UF) DESTINO_FIM,"
      " MIN(CLI.ENDERECO || ' ' || CLI.NUMERO) ENDERECO_DESTINO_INI,"
      " MAX(CLI.ENDERECO || ' ' || CLI.NUMERO) ENDERECO_DESTINO_FIM,"
      " SUM(ITEM.QUANTIDADE) QUANTIDADE, SUM(ITEM.PESO) PESO,";
  if (!zembra) s += " NOTA.DATA_EMISSAO DATA_EMISSAO,";
  s +=
      " PROD.CODIGO_PRODUTO PRODUTO, NOTA.NOTA_SAIDA NOTA_SAIDA"
      "  FROM TALVO_MAT.NOTA_SAIDA NOTA"
      "  JOIN TALVO_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = NOTA.CODIGO_CLIENTE"
      "  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NOTA.CODIGO_EMPRESA"
      "  JOIN TALVO_MAT.ITEM_NOTA_SERVICO ITEM ON ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA"
      "  LEFT JOIN TALVO_VEN.PRODUTO PROD ON PROD.CODIGO_PRODUTO = ITEM.CODIGO_PRODUTO"
      " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = :NOTA_SAIDA AND NOTA.SITUACAO = 'I'"
      " GROUP BY ";
  if (zembra) s += sifProduto + ", ";
  s +=
      "ITEM.DESCRICAO, PROD.DESCRICAO_CERTIFICADO, ITEM.CODIGO_UNIDADE_MEDIDA, PROD.ESPECIE_VOLUMES,"
      " PROD.SEQUENCIAL_PRODUTO, PROD.CODIGO_PRODUTO, E.CIDADE, E.UF, E.ENDERECO, E.RAZAO_SOCIAL,"
      " E.ESTABELECIMENTO_ORIGEM, E.SIF, NOTA.NOTA_SAIDA";
  if (!zembra) s += ", NOTA.DATA_EMISSAO";
  s += ") G) R ORDER BY R.DESCRICAO";
  return s;
}

F::TF_Rel_Nota_Avulsa_Certificado_Inspecao(ui::Component* owner, DocumentoCertificado documento)
    : TF_Print_Form(owner, "F_Rel_Nota_Avulsa_Certificado_Inspecao"), documento_(std::move(documento)) {
  SetCaption("Parâmetros de Impressão do Certificado / Guia");
  SetClientSize(470, 412);
  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&Q_Relatorio, &Q_Verifica_Imprime_Dados, &Q_Parametro_Impressao, &Q_RelatorioZembra})
    q->SetDatabase(base);
  Q_Relatorio.SQL().SetText(SqlRelatorio(false));
  Q_RelatorioZembra.SQL().SetText(SqlRelatorio(true));
  Q_Verifica_Imprime_Dados.SQL().SetText(kSqlVerificaImprimeDados);
  Q_Parametro_Impressao.SQL().SetText(kSqlParametroImpressao);
  PaginaDoFormulario();
  RDprint1.PortaComunicacao = "LPT1";
  RDprint1.Acentuacao = print::TipoAcentuacao::SemAcento;
  RDprint1.Copias = 1;
  RDprint1.Titulo = "Certificado / Guia";

  QWidget* p = this;
  const int y = 44;
  auto rotulo = [&](const char* nome, const char* texto, int x, int top) {
    auto* l = new ui::Label(this, nome, p);
    l->SetCaption(texto);
    l->SetBounds(x, top, 200, 14);
    return l;
  };
  rgTipoDocumento = new ui::RadioGroup(this, "rgTipoDocumento", p);
  rgTipoDocumento->SetCaption("Tipo Documento");
  rgTipoDocumento->SetColumns(2);
  rgTipoDocumento->SetItems({"Guia Trânsito", "Certificado Sanitário"});
  rgTipoDocumento->SetItemIndex(-1);
  rgTipoDocumento->SetBounds(12, y, 446, 56);

  rotulo("Label1", "Série", 12, y + 64);
  edSerie = new ui::Edit(this, "edSerie", p);
  edSerie->SetText("1");
  edSerie->SetBounds(12, y + 80, 60, 21);
  rotulo("Label2", "Graus", 84, y + 64);
  edGrau1 = new ui::Edit(this, "edGrau1", p);
  edGrau1->SetText("0");
  edGrau1->SetBounds(84, y + 80, 50, 21);
  edGrau2 = new ui::Edit(this, "edGrau2", p);
  edGrau2->SetText("GRAUS");
  edGrau2->SetBounds(140, y + 80, 80, 21);
  rotulo("Label3", "Vias", 232, y + 64);
  edVias = new ui::NumberEdit(this, "edVias", p);
  edVias->SetDecimalPlaces(0);
  edVias->SetBounds(232, y + 80, 60, 21);
  rotulo("Label4", "Hora Lacre", 304, y + 64);
  DezeziDateTimeEdit3 = new EditHora(this, "DezeziDateTimeEdit3", p);
  DezeziDateTimeEdit3->SetBounds(304, y + 80, 70, 21);

  rotulo("Label5", "Meio Transporte", 12, y + 110);
  edMeioTransporte = new ui::Edit(this, "edMeioTransporte", p);
  edMeioTransporte->SetCharCase(ui::CharCase::Upper);
  edMeioTransporte->SetBounds(12, y + 126, 208, 21);
  rotulo("Label6", "Placa", 232, y + 110);
  edPlaca = new ui::Edit(this, "edPlaca", p);
  edPlaca->SetCharCase(ui::CharCase::Upper);
  edPlaca->SetBounds(232, y + 126, 90, 21);
  rotulo("Label7", "Número Lacre", 334, y + 110);
  edNumeroLacre = new ui::Edit(this, "edNumeroLacre", p);
  edNumeroLacre->SetBounds(334, y + 126, 124, 21);

  rotulo("Label8", "Estabelecimento de Origem", 12, y + 156);
  edtEstabelecimentoOrigem = new ui::Edit(this, "edtEstabelecimentoOrigem", p);
  edtEstabelecimentoOrigem->SetCharCase(ui::CharCase::Upper);
  edtEstabelecimentoOrigem->SetBounds(12, y + 172, 310, 21);
  LblSIF = rotulo("LblSIF", "SIF", 334, y + 156);
  EdtSif = new ui::Edit(this, "EdtSif", p);
  EdtSif->SetBounds(334, y + 172, 124, 21);

  rotulo("Label9", "Observações", 12, y + 202);
  Memo1 = new ui::Memo(this, "Memo1", p);
  Memo1->Widget()->setFont(QFont("Courier New", 9));
  Memo1->SetBounds(12, y + 218, 446, 140);

  B_Visualiza->OnClick = ui::Handler(this, &F::B_VisualizaClick);
  B_Imprime->OnClick = ui::Handler(this, &F::B_VisualizaClick);
  OnShow = [this](ui::Component* s) {
    TF_Print_Form::FormShow(s);
    FormShow(s);
  };
  F_Rel_Nota_Avulsa_Certificado_Inspecao = this;
}

F::~TF_Rel_Nota_Avulsa_Certificado_Inspecao() {
  if (F_Rel_Nota_Avulsa_Certificado_Inspecao == this) F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr;
}

void F::PaginaDoFormulario() {
  RDprint1.TamanhoQteLinhas = kLinhasFormulario;
  RDprint1.TamanhoQteColunas = kColunasFormulario;
  RDprint1.TamanhoQteLPP = TamanhoLPP::Seis;
  RDprint1.FonteTamanhoPadrao = FonteTamanho::S17cpp;
}

void F::AplicaGeometria(const GeometriaCertificado& g) {
  if (g.linhas) RDprint1.TamanhoQteLinhas = g.linhas;
  if (g.colunas) RDprint1.TamanhoQteColunas = g.colunas;
  if (g.lpp) RDprint1.TamanhoQteLPP = *g.lpp;
  if (g.cpi) RDprint1.FonteTamanhoPadrao = *g.cpi;
}

void F::FormShow(ui::Component*) {
  for (db::Query* q : {&Q_Verifica_Imprime_Dados, &Q_Parametro_Impressao}) {
    q->Close();
    q->ParamByName("CODIGO_EMPRESA").SetAsInteger(documento_.codigoEmpresa);
    q->Open();
  }
  db::Query& p = Q_Parametro_Impressao;
  const bool linha = !p.IsEmpty();
  edSerie->SetText(linha ? p.FieldByName("SERIE").AsString() : "");
  edGrau1->SetText(linha ? p.FieldByName("GRAUS").AsString() : "");
  if (linha)
    edVias->SetValue(p.FieldByName("VIAS").AsFloat());
  else
    edVias->clear();
  const bool informaSif = linha && !p.FieldByName("INFORMAR_NUMERO_SIF").IsNull() &&
                          p.FieldByName("INFORMAR_NUMERO_SIF").AsInteger() == 1;
  EdtSif->SetText("");
  EdtSif->SetVisible(informaSif);
  LblSIF->SetVisible(informaSif);
  if (informaSif) {
    // The SIF of the company set on the connection, not the document's.
    const db::Value sif = Sessao().QueryValue("SELECT SIF FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa",
                                              {{"empresa", EmpresaAtual()}});
    EdtSif->SetText(sif.IsNull() ? std::string() : sif.AsString());
  }
  p.Close();
}

void F::B_VisualizaClick(ui::Component* sender) {
  if (ImprimeNoLugar) {
    ImprimeNoLugar(sender == B_Visualiza);
    return;
  }
  const int tipo = rgTipoDocumento->ItemIndex();
  if (tipo != 0 && tipo != 1) {
    ui::MessageDlg("Informe o tipo de Documento para imprimir!", ui::mtInformation, ui::mbOK);
    return;
  }
  const std::string nome = Configurado(tipo == 0 ? "imprime_guia_transito" : "imprime_certificado_inspecao");
  ImprimeLayoutNomeado(tipo, nome, sender == B_Visualiza,
                       [this, tipo] { return tipo == 0 ? ImprimeGuiaTransitoConfigurada() : ImprimeCertificadoConfigurado(); });
}

bool F::ImprimeLayoutNomeado(int tipo, const std::string& nome, bool visualiza, const std::function<bool()>& layout) {
  // The Quarne guide's statement stays for the dialog's life, whatever is printed next.
  if (Configurado("imprime_guia_transito") == kGuiaTransitoQuarne || (tipo == 0 && RetiraEspacos(nome) == kGuiaTransitoQuarne))
    Q_Relatorio.SQL().SetText(Q_RelatorioZembra.SQL().Text());
  Q_Relatorio.Close();
  Q_Relatorio.ParamByName("NOTA_SAIDA").SetAsInteger(documento_.sequencialNotaSaida);
  Q_Relatorio.Open();
  if (Q_Relatorio.IsEmpty()) {
    ui::MessageDlg("Não há produtos para imprimir!", ui::mtError, ui::mbOK);
    ui::Abort();
  }
  RDprint1.OpcoesPreview.Preview = visualiza;

  // Every print starts from the form's own page, then its layout's row applies.
  PaginaDoFormulario();
  if (tipo == 0) {
    RDprint1.TamanhoQteLinhas = 44;
    RDprint1.TamanhoQteColunas = 136;
    const LinhaGeometria g = GeometriaGuia(nome);
    if (g.verificaComestivel) layout_comestivel = VerificaProdutoComestivelNaoComestivel();
    AplicaGeometria(g.verificaComestivel && layout_comestivel == 1 && g.comestivel ? *g.comestivel : g.geral);
  } else {
    AplicaGeometria(GeometriaCertificadoSanitario(nome).geral);
  }
  RDprint1.Abrir();
  bool impresso = false;
  try {
    impresso = layout();
  } catch (...) {
    // A layout that failed leaves nothing half-printed.
    RDprint1.Abortar();
    throw;
  }
  // No layout ran (its message said so): an empty page is neither previewed nor printed.
  if (!impresso) {
    RDprint1.Abortar();
    return false;
  }
  RDprint1.Fechar();
  return true;
}

bool F::ImprimeCertificadoConfigurado() {
  return DespachaImpressao([] { return LeConfiguracao("imprime_certificado_inspecao"); },
                           TipoImpressao::CertificadoSanitario, &F_Rel_Nota_Avulsa_Certificado_Inspecao,
                           FalhaDespacho{"Não foi possível executar a impressão do(s) certificado(s) sanitário!", ""});
}

bool F::ImprimeGuiaTransitoConfigurada() {
  return DespachaImpressao([] { return LeConfiguracao("imprime_guia_transito"); }, TipoImpressao::GuiaTransito,
                           &F_Rel_Nota_Avulsa_Certificado_Inspecao,
                           FalhaDespacho{"Não foi possível executar a impressão da(s) guia(s) de transito!", ""});
}

void F::VerificaDiversos() {
  Consignatario_Fim = Txt(Q_Relatorio, "CONSIGNATARIO");
  Destino_Fim = Txt(Q_Relatorio, "DESTINO");
  if (ChecouDiversos) return;
  ImprimeDiversos = Consignatario_Ini != Consignatario_Fim && Destino_Ini != Destino_Fim;
  ChecouDiversos = true;
}

std::string F::RemoveChar(const std::string& Line) { return certificado::RemoveChar(Line); }

int F::VerificaProdutoComestivelNaoComestivel() {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(kSqlComestivel);
  q.ParamByName("NOTA").SetAsInteger(documento_.sequencialNotaSaida);
  q.ParamByName("EMPRESA").SetAsInteger(documento_.codigoEmpresa);
  q.Open();
  if (q.IsEmpty()) {
    ui::MessageDlg("Não há produtos para imprimir!", ui::mtError, ui::mbOK);
    ui::Abort();
  }
  return static_cast<int>(q.FieldByName("COMESTIVEL").AsInteger());
}

// --- closing blocks ---------------------------------------------------------------

namespace {
struct Pos {
  int l = 0, c = 0;
  explicit operator bool() const { return l > 0; }
};
}  // namespace

struct F::Bloco {
  Pos notas, serie, peso, quantidade, graus;
  Pos ponto, remetente, embarcador;
  enum class Origem { Nao, Sempre, SemFlag, Digitada } origem = Origem::Nao;
  Pos posOrigem;
  Pos cidadeEmpresa, nomeEmpresa;  // with the company's flag
  std::string firma;               // "" none; "LUSTERNA" adds the plant's SIF
  Pos posFirma;
  Pos consignatarioDiversos, consignatario;
  Pos sif, nomeEmpresa2;  // with the flag
  bool nomeAposSif = false;
  Pos transporteFlag, transporte;
  Pos destinoDiversos, destino;
  Pos hora, lacre, vias, cidade, dia, mes, ano;
  bool dataDaNota = false;
  const char* sifPlanta = "";  // the installation's setting of the plant's SIF
};

namespace {

using Bloco = F::Bloco;
using O = Bloco::Origem;

Bloco CertificadoMC() {
  Bloco b;
  b.notas = {23, 24}, b.serie = {23, 44}, b.peso = {23, 66}, b.quantidade = {23, 87}, b.graus = {23, 103};
  b.ponto = {26, 31}, b.remetente = {26, 95}, b.embarcador = {28, 97};
  b.cidadeEmpresa = {26, 37}, b.nomeEmpresa = {26, 103};
  b.firma = "ZEMBRA", b.posFirma = {27, 25};
  b.consignatarioDiversos = {27, 89}, b.consignatario = {27, 99};
  b.sif = {28, 47}, b.nomeEmpresa2 = {28, 103};
  b.transporteFlag = {29, 39}, b.transporte = {29, 28};
  b.destinoDiversos = {29, 96}, b.destino = {29, 92};
  b.hora = {30, 38}, b.lacre = {30, 89}, b.vias = {31, 79};
  b.dia = {34, 87}, b.mes = {34, 97}, b.ano = {34, 122};
  b.sifPlanta = "SIF_OSTREVA";
  return b;
}
Bloco CertificadoOutro() {
  Bloco b;
  b.notas = {23, 32}, b.serie = {23, 60}, b.peso = {23, 76}, b.quantidade = {23, 97}, b.graus = {23, 113};
  b.cidadeEmpresa = {26, 37}, b.nomeEmpresa = {26, 103};
  b.firma = "ZEMBRA", b.posFirma = {27, 33};
  b.consignatarioDiversos = {27, 103}, b.consignatario = {26, 95};
  b.sif = {28, 47}, b.nomeEmpresa2 = {28, 103};
  b.transporteFlag = {29, 39}, b.transporte = {29, 35};
  b.destinoDiversos = {29, 96}, b.destino = {29, 96};
  b.hora = {30, 47}, b.lacre = {30, 100}, b.vias = {31, 87};
  b.dia = {34, 94}, b.mes = {34, 106}, b.ano = {34, 135};
  b.sifPlanta = "SIF_OSTREVA";
  return b;
}
Bloco Cordeva() {
  Bloco b;
  b.notas = {38, 25}, b.serie = {38, 83}, b.graus = {38, 135};
  b.ponto = {41, 34}, b.remetente = {41, 101}, b.embarcador = {43, 100};
  b.origem = O::SemFlag, b.posOrigem = {43, 41};
  b.consignatarioDiversos = {42, 103}, b.consignatario = {42, 103};
  b.sif = {43, 41}, b.nomeEmpresa2 = {43, 41}, b.nomeAposSif = true;
  b.transporteFlag = {44, 33}, b.transporte = {44, 33};
  b.destinoDiversos = {44, 98}, b.destino = {44, 98};
  b.hora = {45, 48}, b.lacre = {46, 30}, b.vias = {47, 99};
  b.cidade = {51, 68}, b.dia = {51, 114}, b.mes = {51, 125}, b.ano = {51, 151};
  b.sifPlanta = "SIF_CORDEVA";
  return b;
}
Bloco ZembraMC() {
  Bloco b;
  b.notas = {23, 25}, b.serie = {23, 55}, b.peso = {23, 71}, b.quantidade = {23, 92}, b.graus = {23, 107};
  b.ponto = {24, 31}, b.remetente = {24, 95}, b.embarcador = {26, 97};
  b.origem = O::Sempre, b.posOrigem = {26, 41};
  b.cidadeEmpresa = {26, 37}, b.nomeEmpresa = {26, 103};
  b.firma = "ZEMBRA", b.posFirma = {25, 28};
  b.consignatarioDiversos = {25, 98}, b.consignatario = {25, 98};
  b.sif = {28, 47}, b.nomeEmpresa2 = {28, 103};
  b.transporteFlag = {29, 39}, b.transporte = {27, 30};
  b.destinoDiversos = {27, 92}, b.destino = {27, 92};
  b.hora = {28, 40}, b.lacre = {28, 96}, b.vias = {29, 80};
  b.cidade = {32, 25}, b.dia = {32, 77}, b.mes = {32, 95}, b.ano = {32, 126};
  b.sifPlanta = "SIF_ZEMBRA";
  return b;
}
Bloco ZembraOutro() {
  Bloco b;
  b.notas = {23, 32}, b.serie = {23, 60}, b.peso = {23, 76}, b.quantidade = {23, 97}, b.graus = {23, 113};
  b.cidadeEmpresa = {26, 37}, b.nomeEmpresa = {26, 103};
  b.firma = "ZEMBRA", b.posFirma = {27, 33};
  b.consignatarioDiversos = {27, 103}, b.consignatario = {27, 103};
  b.sif = {28, 47}, b.nomeEmpresa2 = {28, 103};
  b.transporteFlag = {29, 39}, b.transporte = {28, 35};
  b.destinoDiversos = {27, 92}, b.destino = {29, 96};
  b.hora = {30, 47}, b.lacre = {30, 100}, b.vias = {31, 87};
  b.dia = {34, 94}, b.mes = {34, 106}, b.ano = {34, 135};
  b.sifPlanta = "SIF_ZEMBRA";
  return b;
}
Bloco Lusterna() {
  Bloco b;
  b.notas = {24, 25}, b.serie = {24, 55}, b.peso = {24, 71}, b.quantidade = {24, 89}, b.graus = {24, 107};
  b.ponto = {27, 28}, b.remetente = {27, 88}, b.embarcador = {29, 90};
  b.origem = O::Digitada, b.posOrigem = {29, 36};
  b.cidadeEmpresa = {29, 37}, b.nomeEmpresa = {29, 103};
  b.firma = "LUSTERNA", b.posFirma = {28, 26};
  b.consignatarioDiversos = {28, 90}, b.consignatario = {28, 90};
  b.sif = {29, 47}, b.nomeEmpresa2 = {29, 103};
  b.transporteFlag = {30, 39}, b.transporte = {30, 27};
  b.destinoDiversos = {30, 87}, b.destino = {30, 87};
  b.hora = {31, 38}, b.lacre = {31, 89}, b.vias = {32, 78};
  b.cidade = {35, 28}, b.dia = {35, 73}, b.mes = {35, 96}, b.ano = {35, 121};
  b.dataDaNota = true;
  b.sifPlanta = "SIF_LUSTERNA";
  return b;
}

}  // namespace

void F::Imp(int linha, int coluna, const std::string& texto, bool normal) {
  RDprint1.ImpF(linha, Col + coluna, texto, {normal ? print::normal : print::comp17});
}

bool F::Flag() {
  db::Query& q = Q_Verifica_Imprime_Dados;
  return q.Active() && !q.IsEmpty() && !q.FieldByName("IMPRIME_DADOS_CERTIFICADO").IsNull() &&
         q.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsInteger() == 1;
}

bool F::MetodoC() { return Configurado("calculo_faturamento") == "METODO_C"; }

void F::ImprimeBloco(const Bloco& b) {
  const bool flag = Flag();
  const std::string sifTexto = "S.I.F. " + SifPlanta(b.sifPlanta);
  const std::string origem = Txt(Q_Relatorio, "ESTABELECIMENTO_ORIGEM") + "- S.I.F " + EdtSif->Text();
  if (b.notas) Imp(b.notas.l, b.notas.c, Txt(Q_Relatorio, "NOTAS"));
  if (b.serie) Imp(b.serie.l, b.serie.c, edSerie->Text());
  if (b.peso) Imp(b.peso.l, b.peso.c, AlinhaDireita(db::FormatFloat(",0.000", Total_Peso), 15));
  if (b.quantidade)
    Imp(b.quantidade.l, b.quantidade.c, AlinhaDireita(db::FormatFloat(",0.00", Total_Quantidade), 10));
  if (b.graus) Imp(b.graus.l, b.graus.c, edGrau1->Text() + " " + edGrau2->Text());
  if (b.ponto) Imp(b.ponto.l, b.ponto.c, Txt(Q_Relatorio, "PONTO_EMBARQUE"));
  if (b.remetente) Imp(b.remetente.l, b.remetente.c, Txt(Q_Relatorio, "REMETENTE"));
  if (b.embarcador) Imp(b.embarcador.l, b.embarcador.c, Txt(Q_Relatorio, "EMBARCADOR"));
  switch (b.origem) {
    case O::Sempre: Imp(b.posOrigem.l, b.posOrigem.c, origem); break;
    case O::SemFlag:
      if (!flag) Imp(b.posOrigem.l, b.posOrigem.c, origem);
      break;
    case O::Digitada: {
      const std::string digitada = edtEstabelecimentoOrigem->Text();
      Imp(b.posOrigem.l, b.posOrigem.c, digitada.empty() ? origem : digitada);
      break;
    }
    case O::Nao: break;
  }
  if (flag && b.cidadeEmpresa) Imp(b.cidadeEmpresa.l, b.cidadeEmpresa.c, documento_.cidadeEmpresa);
  if (flag && b.nomeEmpresa) Imp(b.nomeEmpresa.l, b.nomeEmpresa.c, documento_.nomeEmpresa);
  if (b.posFirma)
    Imp(b.posFirma.l, b.posFirma.c,
        b.firma == "LUSTERNA" ? "LUSTERNA - S.I.F.: " + SifPlanta(b.sifPlanta) : b.firma);
  if (ImprimeDiversos)
    Imp(b.consignatarioDiversos.l, b.consignatarioDiversos.c, "DIVERSOS");
  else
    Imp(b.consignatario.l, b.consignatario.c, Consignatario_Ini);
  if (flag) {
    Imp(b.sif.l, b.sif.c, sifTexto);
    // Where both share a place the name follows the SIF text on its line.
    const int coluna = b.nomeAposSif ? b.nomeEmpresa2.c + static_cast<int>(sifTexto.size()) + 1 : b.nomeEmpresa2.c;
    Imp(b.nomeEmpresa2.l, coluna, documento_.nomeEmpresa);
    Imp(b.transporteFlag.l, b.transporteFlag.c, "Rodoviário - " + edMeioTransporte->Text());
  } else {
    Imp(b.transporte.l, b.transporte.c, edMeioTransporte->Text());
  }
  if (ImprimeDiversos)
    Imp(b.destinoDiversos.l, b.destinoDiversos.c, "DIVERSOS");
  else
    Imp(b.destino.l, b.destino.c, Txt(Q_Relatorio, "DESTINO"));
  Imp(b.hora.l, b.hora.c, db::FormatDateTime(db::DefaultFormatSettings().LongTimeFormat, DezeziDateTimeEdit3->Time()));
  Imp(b.lacre.l, b.lacre.c, edNumeroLacre->Text());
  Imp(b.vias.l, b.vias.c, db::FormatFloat("00", edVias->Value()));
  const db::TDateTime data = b.dataDaNota ? certificado::Data(Q_Relatorio, "DATA_EMISSAO") : Hoje();
  if (b.cidade) Imp(b.cidade.l, b.cidade.c, AlinhaDireita(Txt(Q_Relatorio, "CIDADE"), 24) + ",", true);
  Imp(b.dia.l, b.dia.c, db::FormatDateTime("dd", data), true);
  Imp(b.mes.l, b.mes.c, MesPorExtenso(db::DecodeDateTime(data).month), true);
  Imp(b.ano.l, b.ano.c, db::FormatDateTime("yyyy", data), true);
}

void F::ImprimeTotaisCertificadoSanitario() { ImprimeBloco(MetodoC() ? CertificadoMC() : CertificadoOutro()); }
void F::ImprimeTotaisCertificadoSanitarioCordeva() { ImprimeBloco(Cordeva()); }
void F::ImprimeTotaisGuiaTransitoCordeva() { ImprimeBloco(Cordeva()); }
void F::ImprimeTotaisGuiaTransitoZembra() { ImprimeBloco(MetodoC() ? ZembraMC() : ZembraOutro()); }
void F::ImprimeTotaisGuiaTransitoLusterna() { ImprimeBloco(Lusterna()); }
