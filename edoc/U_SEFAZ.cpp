/*
 * Looks up a company's registration by document number and state, and lets the user choose which
 * address to keep. ConsultaNovoCNPJ opens the dialog; its button runs ConsultaCNPJ, which asks
 * ConsultaCadastroSefaz for the reply, taken from a database cache, an HTTP service or an engine
 * in process. The reply is cut into fields by plain text search and lands in XMLCadastro, which
 * the labels show and the confirm button may change. A postal-code service, if one was plugged in,
 * then offers a second address. _Resultado carries the outcome from the button to
 * ConsultaNovoCNPJ's caller.
 */
#include "edoc/U_SEFAZ.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cctype>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Telas.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/fiscal/NFe.h"
#include "platform/net/Html.h"
#include "platform/net/Http.h"
#include "platform/ui/Messages.h"

// The destructor resets this pointer only when it points to the form being destroyed, so freeing
// another instance leaves it alone.
TF_SEFAZ* F_SEFAZ = nullptr;

namespace {

// These texts go unchanged from the combo box into the request's UF and the key of the cache row,
// so they must stay the codes the service expects.
const char* const kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                            "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

const char* const kTextoInicial = "Selecione a UF do cadastro que deseja consultar e clique em \"Prosseguir\".";

// The service's read time-out.
constexpr long kTempoLeituraMs = 12000;
// Longest reply the cache column holds, in characters.
constexpr size_t kMaximoCache = 4000;

// Cuts white space at both ends: "  srv " gives a = 2 and b = 5, so "srv". A blank text gives an
// empty one. The casts to unsigned char matter because isspace is undefined for negative values,
// which accented bytes can be.
std::string Apara(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "Ação" has 6 bytes and counts
// 4. The cache limit is in characters, so size() would turn away accented replies that fit.
size_t Caracteres(const std::string& utf8) {
  return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(),
                                           [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Every occurrence of the word removed, letter case ignored (ASCII words).
std::string RemoveSemCaixa(std::string texto, const std::string& palavra) {
  auto igual = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  // Each search starts again at the beginning, so a word formed by an earlier removal goes too:
  // "EXCEPEXCEPTIONTION" becomes "EXCEPTION" and then empty. The word must not be empty, since an
  // empty pattern matches at once and the loop would not end.
  for (auto it = std::search(texto.begin(), texto.end(), palavra.begin(), palavra.end(), igual); it != texto.end();
       it = std::search(texto.begin(), texto.end(), palavra.begin(), palavra.end(), igual))
    texto.erase(it, it + static_cast<std::ptrdiff_t>(palavra.size()));
  return texto;
}

// The postal code with its hyphen before the sixth character (at the end of a shorter one).
std::string ComHifen(const std::string& cep) {
  std::string s = cep;
  // "01310100" becomes "01310-100" and "123" becomes "123-". An empty code would become a lone
  // "-", which is why the callers test for empty first.
  s.insert(std::min<size_t>(5, s.size()), "-");
  return s;
}

std::string Decodifica(const std::string& s) { return net::DecodeHtmlEntities(s); }

// The engine in process, set up for the company as the document managers set
// it up: the settings file beside the host program, then identity and certificate.
TConsultaCadastroMotor MotorDoProcesso(const TParametrosConsultaCadastro& p) {
  // The parameters are captured by copy, so the returned function stays valid after the caller's p
  // is gone. Each call builds its own NFe object and shares no state with the one before.
  return [p](const std::string& documento, const std::string& tipo, const std::string& uf) {
    fiscal::NFe nfe;
    nfe.AtualizarArquivoServidores = false;
    const QString ini = QDir(QCoreApplication::applicationDirPath()).filePath("nfeConfig.ini");
    // The file is optional. It is loaded before the setters below so that the company's own
    // number, state and certificate are the values that stand.
    if (QFileInfo::exists(ini)) nfe.LoadConfig(ini.toStdString());
    nfe.setCNPJ(SomenteNumeros(p.cgc));
    nfe.setUF(p.uf);
    // A company without its own certificate uses the one of the settings file.
    if (!p.caminhoCertificado.empty()) {
      nfe.setCaminhoCertificado(p.caminhoCertificado);
      nfe.setSenhaCertificado(p.senhaCertificado);
    }
    return nfe.ConsultarCadastro(documento, tipo, uf);
  };
}

}  // namespace

// The factory lives in a static local, built on first call, so other code can assign it even while
// globals are still being initialised. It starts empty, and FormCreate then leaves the form
// without a postal-code service.
std::function<std::unique_ptr<IConsultaCEP>()>& TF_SEFAZ::CriaConsultaCEP() {
  static std::function<std::unique_ptr<IConsultaCEP>()> cria;
  return cria;
}
// Replaceable maker of the engine used when the messenger parameter is "N". Unlike the factory
// above it is an ordinary static member, ready only after this unit's own initialisation.
std::function<TConsultaCadastroMotor(const TParametrosConsultaCadastro&)> TF_SEFAZ::CriaMotorCadastro = MotorDoProcesso;

// --- the form -----------------------------------------------------------------------

TF_SEFAZ::TF_SEFAZ(ui::Component* owner) : ui::Form(owner, "F_SEFAZ") {
  SetCaption("Consulta Cadastro");
  SetPosition(ui::Position::ScreenCenter);
  SetBorderStyle(ui::BorderStyle::Dialog);
  SetColor(Qt::white);
  SetClientSize(560, 330);

  Label1 = new ui::Label(this, "Label1", this);
  Label1->SetCaption("UF");
  Label1->SetBounds(16, 14, 40, 16);
  cmbUF = new ui::ComboBox(this, "cmbUF", this);
  cmbUF->SetStyle(ui::ComboStyle::DropDownList);
  cmbUF->SetItems(std::vector<std::string>(std::begin(kUFs), std::end(kUFs)));
  cmbUF->SetBounds(16, 32, 70, 24);
  LTipoDocumento = new ui::Label(this, "LTipoDocumento", this);
  LTipoDocumento->SetCaption("CNPJ");
  LTipoDocumento->SetBounds(100, 14, 120, 16);
  edDocumento = new ui::Edit(this, "edDocumento", this);
  edDocumento->SetReadOnly(true);
  edDocumento->SetBounds(100, 32, 200, 24);
  cxButton1 = new ui::Button(this, "cxButton1", this);
  cxButton1->SetCaption("&Prosseguir");
  cxButton1->SetBounds(440, 30, 104, 28);
  Label3 = new ui::Label(this, "Label3", this);
  Label3->SetCaption("Progresso da Consulta:");
  Label3->SetBounds(16, 72, 200, 16);
  LProgresso = new ui::Label(this, "LProgresso", this);
  LProgresso->SetAutoSize(false);
  LProgresso->SetWordWrap(true);
  LProgresso->SetAlignment(Qt::AlignLeft | Qt::AlignTop);
  LProgresso->SetFontColor(Qt::blue);
  LProgresso->SetCaption(kTextoInicial);
  LProgresso->SetBounds(16, 92, 528, 52);

  // The panel starts at 150 and is 180 high, filling the rest of the 330 client height. FormShow
  // hides it by cutting exactly its height from the form, so it must remain the lowest block. The
  // controls created with Panel1 as their last argument sit inside it.
  Panel1 = new ui::Panel(this, "Panel1", this);
  Panel1->SetColor(Qt::white);
  Panel1->SetBevelOuter(ui::BevelKind::None);
  Panel1->SetBounds(0, 150, 560, 180);
  Panel1->SetVisible(false);
  L_nome = new ui::Label(this, "L_nome", Panel1);
  L_nome->SetAutoSize(false);
  L_nome->SetFontBold(true);
  L_nome->SetBounds(16, 6, 528, 18);
  R_endereco1 = new ui::RadioButton(this, "R_endereco1", Panel1);
  R_endereco1->SetBounds(16, 30, 528, 20);
  R_endereco1->SetChecked(true);
  Label6 = new ui::Label(this, "Label6", Panel1);
  Label6->SetCaption("Endereço referente ao CEP:");
  Label6->SetBounds(16, 60, 250, 16);
  R_endereco2 = new ui::RadioButton(this, "R_endereco2", Panel1);
  R_endereco2->SetBounds(16, 80, 528, 20);
  Label7 = new ui::Label(this, "Label7", Panel1);
  Label7->SetCaption("CEP:");
  Label7->SetBounds(16, 112, 40, 16);
  L_cep = new ui::Label(this, "L_cep", Panel1);
  L_cep->SetAutoSize(false);
  L_cep->SetBounds(56, 112, 120, 16);
  b_confirmar = new ui::Button(this, "b_confirmar", Panel1);
  b_confirmar->SetCaption("C&onfirmar");
  b_confirmar->SetBounds(440, 138, 104, 28);

  OnCreate = ui::Handler(this, &TF_SEFAZ::FormCreate);
  OnShow = ui::Handler(this, &TF_SEFAZ::FormShow);
  OnDestroy = ui::Handler(this, &TF_SEFAZ::FormDestroy);
  cmbUF->OnKeyPress = ui::KeyHandler(this, &TF_SEFAZ::cmbUFKeyPress);
  cxButton1->OnClick = ui::Handler(this, &TF_SEFAZ::cxButton1Click);
  b_confirmar->OnClick = ui::Handler(this, &TF_SEFAZ::b_confirmarClick);
}

TF_SEFAZ::~TF_SEFAZ() {
  if (F_SEFAZ == this) F_SEFAZ = nullptr;
}

void TF_SEFAZ::FormCreate(ui::Component*) {
  // Keeps the full height before FormShow shortens the form; both the shortened and the reopened
  // size are worked out from it.
  v_Height = ClientHeight();
  if (CriaConsultaCEP()) _F_CEP = CriaConsultaCEP()();
}

void TF_SEFAZ::FormDestroy(ui::Component*) { _F_CEP.reset(); }

void TF_SEFAZ::FormShow(ui::Component*) {
  LTipoDocumento->SetCaption(NomeDocumento());
  edDocumento->SetText(_Documento);
  // 330 less the panel's 180 leaves 150. Starting from v_Height and not from the current height
  // keeps a second showing from shrinking the form again.
  SetClientSize(ClientWidth(), v_Height - Panel1->Height());
  Panel1->SetVisible(false);
}

// key is a reference: zeroing it discards the typed character, leaving the state to be picked from
// the list.
void TF_SEFAZ::cmbUFKeyPress(ui::Component*, char16_t& key) { key = 0; }

// --- small routines -----------------------------------------------------------------

void TF_SEFAZ::Inicializa(double CodigoEmpresa) {
  // Empties the record of the previous lookup, so a failed one cannot show old data, and sets the
  // result to -1, meaning nothing usable was found.
  _CodigoEmpresa = CodigoEmpresa;
  XMLCadastro = TXMLCadastro();
  _Resultado = -1;
}

std::string TF_SEFAZ::NomeDocumento() const {
  switch (_TipoDocumento) {
    case tdIE: return "IE";
    case tdCPF: return "CPF";
    default: return "CNPJ";
  }
}

// The text sought comes first and the text searched second; the comparison is exact, letter case
// included.
bool TF_SEFAZ::FindString(const std::string& sSubString, const std::string& sString) {
  return sString.find(sSubString) != std::string::npos;
}

// Returns the text between the first opening and the first closing tag: for "<cStat>111</cStat>" a
// = 0 and b = 10, so 3 characters from position 7, "111". A missing tag, or a closing one that
// comes first, gives an empty text. An opening tag with attributes does not match. Entities stay
// encoded; callers decode the fields that need it.
std::string TF_SEFAZ::GetValueTag(const std::string& sTag, const std::string& sXML) {
  const std::string abre = "<" + sTag + ">";
  const size_t a = sXML.find(abre);
  const size_t b = sXML.find("</" + sTag + ">");
  if (a == std::string::npos || b == std::string::npos || b < a + abre.size()) return {};
  return sXML.substr(a + abre.size(), b - a - abre.size());
}

void TF_SEFAZ::Progresso(const std::string& texto) {
  LProgresso->SetCaption(texto);
  // The lookup blocks the interface thread, so the label is painted at once instead of waiting for
  // the event loop.
  LProgresso->repaint();
}

// --- the lookup -----------------------------------------------------------------------

bool TF_SEFAZ::LeParametros(TParametrosConsultaCadastro& p) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().Add("SELECT E.CODIGO_EMPRESA, E.CGC, E.UF, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_USUARIO,");
  q.SQL().Add("       P.EDOC_SENHA, P.MENSAGEIRO, P.CAMINHO_CERTIFICADO, P.SENHA_CERTIFICADO");
  q.SQL().Add("  FROM TALVO_NFE.PARAMETROS P");
  q.SQL().Add("  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA");
  // The company is the one the database session reports through GET_EMPRESA. The inner join yields
  // no row when that company has no parameters, and the false returned then becomes the "não
  // configurado" message in ConsultaCadastroSefaz.
  q.SQL().Add(" WHERE E.CODIGO_EMPRESA = TALVO.PKG_TALVO.GET_EMPRESA");
  q.Open();
  if (q.IsEmpty()) return false;
  p.codigoEmpresa = q.FieldByName("CODIGO_EMPRESA").AsFloat();
  p.cgc = q.FieldByName("CGC").AsString();
  p.uf = q.FieldByName("UF").AsString();
  p.host = q.FieldByName("EDOC_HOST").AsString();
  p.porta = q.FieldByName("EDOC_PORTA").AsString();
  p.grupo = q.FieldByName("EDOC_GRUPO").AsString();
  p.usuario = q.FieldByName("EDOC_USUARIO").AsString();
  p.senha = q.FieldByName("EDOC_SENHA").AsString();
  p.mensageiro = q.FieldByName("MENSAGEIRO").AsString();
  p.caminhoCertificado = q.FieldByName("CAMINHO_CERTIFICADO").AsString();
  p.senhaCertificado = q.FieldByName("SENHA_CERTIFICADO").AsString();
  return true;
}

// The town of a municipality code in the reply's state (both taken from the reply: bound, never spliced).
std::string TF_SEFAZ::CidadePorCodigo(const std::string& cMun, const std::string& uf) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().Add("SELECT DESCRICAO FROM TALVO_FIN.CIDADE WHERE CODIGO_MUNICIPIO_IBGE = :CMUN AND UF = :UF");
  q.ParamByName("CMUN").SetAsString(cMun);
  q.ParamByName("UF").SetAsString(uf);
  q.Open();
  return q.IsEmpty() ? std::string() : q.FieldByName("DESCRICAO").AsString();
}

// The state registration of the client registered under the number (its digits).
std::string TF_SEFAZ::InscricaoCliente(const std::string& documento) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().Add("SELECT INSCRICAO_ESTADUAL FROM TALVO_FIN.CLIENTE");
  // Punctuation is stripped from the stored number inside the query because clients may be
  // registered with or without it. If several share the number, the lowest client code wins. The
  // registration returns as digits only, or empty when there is no client.
  q.SQL().Add(" WHERE REPLACE(REPLACE(REPLACE(REPLACE(CGC, '.', ''), '/', ''), '-', ''), ' ', '') = :CGC");
  q.SQL().Add(" ORDER BY CODIGO_CLIENTE");
  q.ParamByName("CGC").SetAsString(SomenteNumeros(documento));
  q.Open();
  return q.IsEmpty() ? std::string() : SomenteNumeros(q.FieldByName("INSCRICAO_ESTADUAL").AsString());
}

// Street (with complement), number, district and town of a registration block.
void TF_SEFAZ::LeEndereco(const std::string& bloco, TXMLCadastro& c) {
  // Joins street and complement as "Rua A, Sala 2". The town is left to the callers, because
  // finding it by code needs the state read first.
  std::string endereco = Decodifica(GetValueTag("xLgr", bloco));
  const std::string complemento = Decodifica(GetValueTag("xCpl", bloco));
  if (!complemento.empty()) endereco += ", " + complemento;
  c.Endereco = endereco;
  c.Numero = GetValueTag("nro", bloco);
  c.Bairro = Decodifica(GetValueTag("xBairro", bloco));
}

// Fills c from one reply. Missing parameters and failures inside the try come back as an empty
// SituacaoRetorno with the reason in MotivoRetorno. The parameter and cache reads stand outside
// the try, so their exceptions reach ConsultaCNPJ.
void TF_SEFAZ::ConsultaCadastroSefaz(const std::string& documento, const std::string& uf, TXMLCadastro& c) {
  TParametrosConsultaCadastro p;
  if (!LeParametros(p)) {
    c.SituacaoCadastro.clear();
    c.SituacaoRetorno.clear();
    c.MotivoRetorno = "Parametros NFE não configurado para a empresa";
    return;
  }
  const std::string host = Apara(p.host);
  const std::string base = host.rfind("http", 0) == 0 ? host + ":" + p.porta : "http://" + host + ":" + p.porta;

  std::string cache;
  {
    db::Query q(&DataModule_Library->Database1);
    // Only replies of the last 24 hours count, for the same number text and state.
    q.SQL().Add("select xml from TALVO.CACHE_CADASTRO where cnpj = :pCNPJ and uf = :pUF and data >= (sysdate - 1)");
    q.ParamByName("pCNPJ").SetAsString(documento);
    q.ParamByName("pUF").SetAsString(uf);
    q.Open();
    if (!q.IsEmpty()) cache = q.FieldByName("XML").AsString();
    // A stored text without a status tag is treated as no cache, so the service is asked again.
    if (!FindString("<cStat>", cache)) cache.clear();
  }

  try {
    net::HttpRequest req;
    // "M" adds the headers, the credentials and the read time-out. "N" skips HTTP and uses the
    // engine in process. Other values send the same address with the request's defaults.
    if (p.mensageiro == "M") {
      req.headers = {{"encode", "true"}, {"cnpj", p.cgc}, {"grupo", p.grupo}};
      req.user = p.usuario;
      req.password = p.senha;
      req.readTimeoutMs = kTempoLeituraMs;
    }
    std::string retorno;
    if (!cache.empty()) {
      retorno = cache;
    } else {
      if (p.mensageiro != "N") {
        // Each value is encoded separately, so a character such as "&" within one cannot split the
        // query string.
        req.url = base + "/ManagerAPIWeb/nfe/conscad?grupo=" + net::EncodeQueryValue(p.grupo) +
                  "&cnpj=" + net::EncodeQueryValue(p.cgc) + "&CNPJConsCad=" + net::EncodeQueryValue(documento) +
                  "&UF=" + net::EncodeQueryValue(uf);
        retorno = net::Send(req).body;
      } else {
        retorno = CriaMotorCadastro(p)(documento, "CNPJ", uf);
      }
      // Replies without a status, such as error texts, are not stored, so the next lookup tries
      // again. A reply over the column's limit is still used, just not cached.
      if (Caracteres(retorno) <= kMaximoCache && FindString("<cStat>", retorno)) {
        // One block: the old rows, this number's row, the new reply.
        db::Connection& sessao = DataModule_Library->Database1.Session();
        db::Connection::StatementScope bloco(sessao);
        // The purge stays behind the reading window: at 15:00 on the 10th it deletes rows up to
        // 0:00 on the 8th, while the cache query accepts rows from 15:00 on the 9th.
        sessao.Execute("delete TALVO.CACHE_CADASTRO where data <= trunc(sysdate-2)");
        sessao.ExecuteWith("delete TALVO.CACHE_CADASTRO where cnpj = :pCNPJ and uf = :pUF",
                           {{"pCNPJ", db::Value(documento)}, {"pUF", db::Value(uf)}});
        sessao.ExecuteWith("insert into TALVO.CACHE_CADASTRO (cnpj, uf, xml) values (:pCNPJ, :pUF, :pXML)",
                           {{"pCNPJ", db::Value(documento)}, {"pUF", db::Value(uf)}, {"pXML", db::Value(retorno)}});
        // Reached only after the two deletes and the insert have gone through.
        bloco.Release();
      }
    }

    c.XML = retorno;
    // Cached and fresh replies take the same path from here on. An error is recognised by its
    // marker words, since it arrives as plain text in place of the XML.
    if (!FindString("EXCEPTION", retorno) && !FindString("EspdManNFeException", retorno)) {
      const std::string bloco = GetValueTag("infCad", retorno);
      c.SituacaoCadastro = GetValueTag("cSit", retorno);
      c.SituacaoRetorno = GetValueTag("cStat", retorno);
      c.MotivoRetorno = GetValueTag("xMotivo", retorno);
      c.Nome = Decodifica(GetValueTag("xNome", bloco));
      c.Fantasia = Decodifica(GetValueTag("xFant", bloco));
      c.CNPJ = GetValueTag("CNPJ", bloco);
      c.IE = GetValueTag("IE", bloco);
      LeEndereco(bloco, c);
      c.UF = GetValueTag("UF", bloco);
      if (FindString("<xMun>", retorno)) c.Cidade = Decodifica(GetValueTag("xMun", bloco));
      // The town's name is preferred; its code is looked up only when the name is empty or "-".
      // c.UF must already be filled, as it is part of that search.
      if ((c.Cidade.empty() || c.Cidade == "-") && FindString("<cMun>", retorno))
        c.Cidade = CidadePorCodigo(GetValueTag("cMun", bloco), c.UF);
      c.CEP = SomenteNumeros(GetValueTag("CEP", bloco));
      c.RegimeApuracao = GetValueTag("xRegApur", bloco);
      c.CNAE = GetValueTag("CNAE", bloco);
    } else {
      c.SituacaoCadastro.clear();
      c.SituacaoRetorno.clear();
      std::string motivo = retorno;
      // The longer word goes first: removing "EXCEPTION" before it would leave "EspdManNFe" in the
      // message. "EXCEPTION|Erro;" ends as "Erro".
      for (const char* palavra : {"EspdManNFeException", "EXCEPTION", "|", ";"}) motivo = RemoveSemCaixa(motivo, palavra);
      c.MotivoRetorno = motivo;
    }
  } catch (const std::exception& e) {
    c.SituacaoCadastro.clear();
    c.SituacaoRetorno.clear();
    c.MotivoRetorno = e.what();
  }
}

void TF_SEFAZ::MostraEndereco() {
  L_nome->SetCaption(XMLCadastro.Nome);
  R_endereco1->SetCaption(XMLCadastro.Endereco + " " + XMLCadastro.Numero + " " + XMLCadastro.Bairro + " " +
                          XMLCadastro.Cidade + "-" + XMLCadastro.UF);
  L_cep->SetCaption(XMLCadastro.CEP);
}

// Returns 0 when the registration's situation is "1", 1 for another situation and -1 when no
// registration could be read. The details stay in XMLCadastro, with the reason in MotivoRetorno.
// It can run without the dialog being shown, as it touches only labels and fields.
int TF_SEFAZ::ConsultaCNPJ(const std::string& CNPJ, const std::string& UF, double CodigoEmpresa) {
  Progresso("Incializando variáveis de ambiente");
  Inicializa(CodigoEmpresa);
  _TipoDocumento = tdCNPJ;
  _Documento = CNPJ;
  Progresso("Manager eDoc Consultando Sefaz");

  TXMLCadastro c;
  try {
    ConsultaCadastroSefaz(CNPJ, UF, c);
    // Only the reply, its status and its reason are copied at first; the remaining fields are
    // taken below, in the way each status requires.
    XMLCadastro.XML = c.XML;
    XMLCadastro.SituacaoRetorno = c.SituacaoRetorno;
    XMLCadastro.MotivoRetorno = c.MotivoRetorno;
    Progresso("Analisando retorno");
    Progresso("Retorno: " + XMLCadastro.SituacaoRetorno + " - " + XMLCadastro.MotivoRetorno);
  } catch (const std::exception& e) {
    // The parameter or cache query failed: no reply, and the reason for whoever reads the record.
    XMLCadastro.SituacaoRetorno.clear();
    XMLCadastro.MotivoRetorno = e.what();
    Progresso("Conexão com eDoc falhou");
  }

  // 111 announces a single registration, already read in full into c, so the whole record is taken
  // and only the postal code is reformatted.
  if (XMLCadastro.SituacaoRetorno == "111") {
    XMLCadastro = c;
    if (!XMLCadastro.CEP.empty()) XMLCadastro.CEP = ComHifen(XMLCadastro.CEP);
    MostraEndereco();
    return XMLCadastro.SituacaoCadastro == "1" ? 0 : 1;
  }

  // 112 announces several registrations, so the reply is read again block by block. The client's
  // own state registration helps to choose among them.
  if (XMLCadastro.SituacaoRetorno == "112") {
    const std::string inscricao = InscricaoCliente(CNPJ);
    std::string texto = XMLCadastro.XML;
    int resultado = -1;
    bool algum = false;
    while (FindString("</infCad>", texto)) {
      const std::string bloco = GetValueTag("infCad", texto);
      algum = true;
      XMLCadastro.SituacaoCadastro = GetValueTag("cSit", bloco);
      XMLCadastro.Nome = Decodifica(GetValueTag("xNome", bloco));
      XMLCadastro.Fantasia = Decodifica(GetValueTag("xFant", bloco));
      XMLCadastro.CNPJ = GetValueTag("CNPJ", bloco);
      XMLCadastro.IE = GetValueTag("IE", bloco);
      XMLCadastro.RegimeApuracao = GetValueTag("xRegApur", bloco);
      XMLCadastro.CNAE = GetValueTag("CNAE", bloco);
      XMLCadastro.UF = GetValueTag("UF", bloco);
      if (FindString("<ender>", bloco)) {
        LeEndereco(bloco, XMLCadastro);
        XMLCadastro.Cidade = FindString("<xMun>", bloco) ? Decodifica(GetValueTag("xMun", bloco)) : std::string();
        if ((XMLCadastro.Cidade.empty() || XMLCadastro.Cidade == "-") && FindString("<cMun>", bloco))
          XMLCadastro.Cidade = CidadePorCodigo(GetValueTag("cMun", bloco), XMLCadastro.UF);
        const std::string cep = SomenteNumeros(GetValueTag("CEP", bloco));
        XMLCadastro.CEP = cep.empty() ? cep : ComHifen(cep);
        MostraEndereco();
      }
      // Recomputed for each block, so when none is chosen the last block's data and result remain.
      resultado = XMLCadastro.SituacaoCadastro == "1" ? 0 : 1;
      // Stops at the first block in situation "1" or with the client's own registration. With a
      // first block in situation "0" under another registration and a second in "1", the first is
      // dropped and the second gives 0.
      if (XMLCadastro.SituacaoCadastro == "1" || XMLCadastro.IE == inscricao) break;
      // Drop this block and look at the next.
      const size_t inicio = texto.find("<infCad>");
      const size_t fim = texto.find("</infCad>");
      // Without an opening tag ahead of the closing one nothing could be erased and the loop would
      // repeat on the same text, so it ends here.
      if (inicio == std::string::npos || fim < inicio) break;
      // Removes the block with its closing tag: for inicio 10 and fim 200, 200 + 9 - 10 = 199
      // characters. GetValueTag then finds the next block as the first one.
      texto.erase(inicio, fim + std::string("</infCad>").size() - inicio);
    }
    if (!algum) {
      // Several registrations announced and none sent: nothing to decide on.
      XMLCadastro.SituacaoCadastro.clear();
      XMLCadastro.MotivoRetorno = "A consulta retornou 112 sem nenhum bloco de cadastro (infCad): " +
                                  XMLCadastro.MotivoRetorno;
      Progresso("Retorno: " + XMLCadastro.SituacaoRetorno + " - " + XMLCadastro.MotivoRetorno);
    }
    return resultado;
  }
  // Other statuses, and the empty one of a failed lookup, leave nothing to decide on.
  return -1;
}

// --- the dialog -----------------------------------------------------------------------

int TF_SEFAZ::ConsultaNovoCNPJ(const std::string& CNPJ, double CodigoEmpresa) {
  // These fields are set before ShowModal because FormShow displays the document and the button
  // reads all three.
  _CodigoEmpresa = CodigoEmpresa;
  _TipoDocumento = tdCNPJ;
  _Documento = CNPJ;
  // A dialog closed before any lookup finds nothing, whatever an earlier call found.
  _Resultado = -1;
  // Returns only when the dialog closes, so _Resultado then holds the outcome of the last lookup
  // made in it. XMLCadastro keeps the chosen data for the caller.
  ShowModal();
  return _Resultado;
}

void TF_SEFAZ::cxButton1Click(ui::Component*) {
  // The postal-code address belongs to this lookup only.
  R_endereco1->SetChecked(true);
  R_endereco2->SetCaption({});
  R_endereco2->SetEnabled(false);

  // The state is the combo's current text. Only a lookup that read a registration with a postal
  // code goes on to the address check.
  _Resultado = ConsultaCNPJ(_Documento, cmbUF->Text(), _CodigoEmpresa);
  if ((_Resultado == 0 || _Resultado == 1) && !XMLCadastro.CEP.empty()) {
    Progresso("Validando CEP...");
    if (!_F_CEP) {
      // Without a postal-code service the result of the registration lookup stands and the first
      // address remains the one on offer.
      FuncaoNaoDisponivel("Validando CEP");
    } else {
      switch (_F_CEP->Consulta(XMLCadastro.CEP)) {
        case -1:
          Progresso("CEP não encontrado!");
          R_endereco2->SetCaption("CEP não encontrado!");
          R_endereco2->SetEnabled(false);
          // 3 means the registration was found but its postal code was not; the panel still opens,
          // with only the first address selectable.
          _Resultado = 3;
          break;
        case 0: {
          const TDadosCEP& d = _F_CEP->Dados;
          Progresso("Escolha o endereço e clique em \"Confirmar\".");
          R_endereco2->SetCaption(d.Endereco + " " + d.Bairro + " " + d.Municipio + "-" + d.UF);
          R_endereco2->SetEnabled(true);
          _Resultado = 0;
          break;
        }
        case 9:
          Progresso(
              "Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet e tente consultar "
              "novamente.");
          // 9 is not among the results that open the panel, so a communication failure leads to
          // the question about a new lookup.
          _Resultado = 9;
          break;
        default:
          break;
      }
    }
  }
  if (_Resultado == 0 || _Resultado == 1 || _Resultado == 3) {
    // Gives back the height FormShow removed, making room for the panel before it is shown.
    SetClientSize(ClientWidth(), v_Height);
    Panel1->SetVisible(true);
    b_confirmar->SetEnabled(true);
  } else if (ui::MessageDlg("Deseja efetuar nova consulta?", ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
    // The dialog stays open, so another state can be chosen for the same document.
    cmbUF->SetFocus();
  } else {
    SetModalResult(ui::mrCancel);
  }
}

void TF_SEFAZ::b_confirmarClick(ui::Component*) {
  // With the first address chosen, XMLCadastro stays as the lookup left it. The second comes from
  // the service's last answer, still held in Dados.
  if (R_endereco2->Checked() && _F_CEP) {
    const TDadosCEP& d = _F_CEP->Dados;
    XMLCadastro.Endereco = d.Endereco;
    XMLCadastro.Bairro = d.Bairro;
    XMLCadastro.Cidade = d.Municipio;
    XMLCadastro.UF = d.UF;
    // The number belonged to the registration's street and would be wrong on the new one, so it is
    // left for the caller to fill.
    XMLCadastro.Numero.clear();
  }
  SetModalResult(ui::mrOk);
}
