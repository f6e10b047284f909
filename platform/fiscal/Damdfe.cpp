/*
 * Prints the DAMDFE of exactly one MDF-e. lerManifesto parses the XML, checks protocol and
 * cancellation, and returns a Manifesto of mostly display-ready text. The Damdfe class first
 * splits the document list into sheets with paginar and then paints them one by one through
 * Pintor, which works in millimetres. paginar relies on fixed block heights that have to match
 * what the drawing methods use. paintDamdfe ties these steps together for both the PDF and the
 * printer entry points.
 */
#include "platform/fiscal/Damdfe.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

#include <zint.h>

#include "platform/fiscal/DocumentoPintura.h"
#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/XmlSupport.h"

namespace fiscal {

namespace {

// ---------------------------------------------------------------------------------
// The manifest as the DAMDFE shows it.

struct Documento {
  // One line of the document list; the unloading city is repeated on each entry so that a line can
  // be printed without its group.
  QString municipio, tipo, chave;
};

// Holds what the sheets show, with some values already formatted. Empty strings and lists stand
// for data that the XML does not have.
struct Manifesto {
  QString chave, tpAmb, tpEmis, serie, nMDF, dhEmi, UFIni, UFFim, modal;
  QString emitNome, emitDoc, emitIE, emitEnder, emitMun, emitUF, emitCEP, emitFone;
  QString qCTe, qNFe, vCarga, cUnid, qCarga;
  QString rntrc, ciot;
  QStringList veiculos;    // "placa  RNTRC", tractor first
  QStringList condutores;  // "CPF  nome"
  QStringList pedagio;     // "fornecedor  responsável  comprovante  valor"
  QStringList carregamento, percurso;
  std::vector<Documento> documentos;
  QString seguro;
  QString infCpl, infAdFisco;
  QString qrCode;
  QString nProt, dhRecbto;
  bool cancelado = false;
};

QString q(const std::string& s) { return QString::fromStdString(s).trimmed(); }
QString t(xmlNode* n, const char* name) { return q(textOf(n, name)); }

// Direct children with the given name, in document order. A null parent gives an empty list, so
// loops over optional groups simply do not run.
std::vector<xmlNode*> filhos(xmlNode* n, const char* name) {
  std::vector<xmlNode*> out;
  for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST name)) out.push_back(c);
  return out;
}

// Collects matching elements at any depth, in document order, starting with n and its following
// siblings. Matches are searched inside as well.
void todos(xmlNode* n, const char* name, std::vector<xmlNode*>& out) {
  for (; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (xmlStrEqual(n->name, BAD_CAST name)) out.push_back(n);
    todos(n->children, name, out);
  }
}

// Rearranges by position: "2024-03-05T14:30:00-03:00" becomes "05/03/2024 14:30:00". Shorter text
// is returned unchanged.
QString dataHora(const QString& iso) {
  if (iso.size() < 19) return iso;
  return iso.mid(8, 2) + '/' + iso.mid(5, 2) + '/' + iso.left(4) + ' ' + iso.mid(11, 8);
}
// Fills a Manifesto, or throws FiscalError if there is not exactly one MDF-e, if a protocol does
// not fit it, or if a normal emission has no protocol.
Manifesto lerManifesto(const std::string& xml) {
  // The manifest may come alone or beside its cancellation event.
  XmlDoc doc = parseXml("<damdfe>" + [&] {
    // The text is wrapped in a root element so that several top-level elements can be parsed. An
    // XML declaration may not stand inside an element, so the leading one is removed, along with
    // whitespace before it.
    std::string s = xml;
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b != std::string::npos && s.compare(b, 5, "<?xml") == 0) s = s.substr(s.find("?>", b) + 2);
    return s;
  }() + "</damdfe>", "DAMDFE");
  xmlNode* raiz = xmlDocGetRootElement(doc.get());
  std::vector<xmlNode*> mdfes;
  todos(raiz->children, "MDFe", mdfes);
  if (mdfes.empty()) throw FiscalError("DAMDFE: nenhum MDF-e no XML");
  if (mdfes.size() > 1) throw FiscalError("DAMDFE: o XML traz mais de um MDF-e");
  xmlNode* mdfe = mdfes.front();
  xmlNode* inf = childElement(mdfe, "infMDFe");
  Manifesto m;
  xmlChar* id = inf ? xmlGetProp(inf, BAD_CAST "Id") : nullptr;
  // Drops the four letters "MDFe" that precede the key in the Id. The bare key is what protocols
  // and events are compared with.
  m.chave = id ? QString::fromUtf8(reinterpret_cast<char*>(id)).mid(4) : QString();
  xmlFree(id);
  xmlNode* ide = childElement(inf, "ide");
  m.tpAmb = t(ide, "tpAmb");
  m.tpEmis = t(ide, "tpEmis");
  m.serie = t(ide, "serie");
  m.nMDF = t(ide, "nMDF");
  m.dhEmi = t(ide, "dhEmi");
  m.UFIni = t(ide, "UFIni");
  m.UFFim = t(ide, "UFFim");
  m.modal = t(ide, "modal");
  for (xmlNode* c : filhos(ide, "infMunCarrega")) m.carregamento << t(c, "xMunCarrega");
  for (xmlNode* p : filhos(ide, "infPercurso")) m.percurso << t(p, "UFPer");
  xmlNode* emitente = childElement(inf, "emit");
  m.emitNome = t(emitente, "xNome");
  // The issuer may be a company or a person: the CPF is used when there is no CNPJ.
  m.emitDoc = cnpjCpf(t(emitente, "CNPJ").isEmpty() ? t(emitente, "CPF") : t(emitente, "CNPJ"));
  m.emitIE = t(emitente, "IE");
  xmlNode* ender = childElement(emitente, "enderEmit");
  m.emitEnder = t(ender, "xLgr") + ", " + t(ender, "nro") +
                (t(ender, "xCpl").isEmpty() ? QString() : " " + t(ender, "xCpl")) + " - " +
                t(ender, "xBairro");
  m.emitMun = t(ender, "xMun");
  m.emitUF = t(ender, "UF");
  m.emitCEP = mascara(t(ender, "CEP"), "#####-###");
  m.emitFone = t(ender, "fone");
  xmlNode* tot = childElement(inf, "tot");
  m.qCTe = t(tot, "qCTe");
  m.qNFe = t(tot, "qNFe");
  m.vCarga = t(tot, "vCarga");
  m.cUnid = t(tot, "cUnid");
  m.qCarga = t(tot, "qCarga");
  xmlNode* rodo = findElement(childElement(inf, "infModal"), "rodo");
  xmlNode* antt = childElement(rodo, "infANTT");
  m.rntrc = t(antt, "RNTRC");
  QStringList ciots;
  for (xmlNode* c : filhos(antt, "infCIOT")) ciots << t(c, "CIOT");
  m.ciot = ciots.join(", ");
  xmlNode* tracao = childElement(rodo, "veicTracao");
  // A vehicle shows its owner's RNTRC, or the issuer's when no owner is given. The issuer's number
  // must therefore be read before this is called.
  auto veiculo = [&](xmlNode* v) {
    QString rntrc = t(childElement(v, "prop"), "RNTRC");
    return t(v, "placa") + "  " + t(v, "UF") + "  " + (rntrc.isEmpty() ? m.rntrc : rntrc);
  };
  // The tractor goes in first because corpo prints the first vehicle in bold.
  if (tracao) m.veiculos << veiculo(tracao);
  for (xmlNode* r : filhos(rodo, "veicReboque")) m.veiculos << veiculo(r);
  for (xmlNode* c : filhos(tracao, "condutor"))
    m.condutores << cnpjCpf(t(c, "CPF")) + "  " + t(c, "xNome");
  // The payer of a toll voucher is identified by CNPJ or, without one, by CPF.
  for (xmlNode* d : filhos(childElement(antt, "valePed"), "disp"))
    m.pedagio << cnpjCpf(t(d, "CNPJForn")) + "  " +
                     cnpjCpf(t(d, "CNPJPg").isEmpty() ? t(d, "CPFPg") : t(d, "CNPJPg")) + "  " +
                     t(d, "nCompra") + "  R$ " + valorBrasil(t(d, "vValePed"));
  // Builds a flat list grouped by unloading city, with CT-e, then NF-e, then MDF-e inside each.
  // Pagination and printing keep this order.
  for (xmlNode* md : filhos(childElement(inf, "infDoc"), "infMunDescarga")) {
    const QString mun = t(md, "xMunDescarga");
    for (xmlNode* c : filhos(md, "infCTe")) m.documentos.push_back({mun, "CT-e", t(c, "chCTe")});
    for (xmlNode* n : filhos(md, "infNFe")) m.documentos.push_back({mun, "NF-e", t(n, "chNFe")});
    for (xmlNode* n : filhos(md, "infMDFeTransp"))
      m.documentos.push_back({mun, "MDF-e", t(n, "chMDFe")});
  }
  QStringList seguros;
  for (xmlNode* s : filhos(inf, "seg")) {
    // Each insurance becomes one text of insurer, policy and endorsements; the parts without data
    // are left out, and trimming removes the space that a missing insurer would leave in front.
    QString linha = t(childElement(s, "infSeg"), "xSeg");
    if (!t(s, "nApol").isEmpty()) linha += " apólice " + t(s, "nApol");
    QStringList aver;
    for (xmlNode* a : filhos(s, "nAver")) aver << q(elementText(a));
    if (!aver.isEmpty()) linha += " averbação " + aver.join(", ");
    seguros << linha.trimmed();
  }
  m.seguro = seguros.join("; ");
  xmlNode* adic = childElement(inf, "infAdic");
  m.infCpl = t(adic, "infCpl");
  m.infAdFisco = t(adic, "infAdFisco");
  m.qrCode = t(childElement(mdfe, "infMDFeSupl"), "qrCodMDFe");

  // The protocol stands beside the MDFe, not inside it, so the search starts from the wrapper.
  std::vector<xmlNode*> prots;
  todos(raiz->children, "protMDFe", prots);
  for (xmlNode* p : prots) {
    xmlNode* ip = childElement(p, "infProt");
    // A protocol for another key is an error rather than skipped, since it means that the pieces
    // of the input do not belong together.
    if (t(ip, "chMDFe") != m.chave)
      throw FiscalError("DAMDFE: protocolo de outra chave (" + t(ip, "chMDFe").toStdString() +
                        ") junto ao MDF-e " + m.chave.toStdString());
    if (t(ip, "cStat") != "100")
      throw FiscalError("DAMDFE: o protocolo do MDF-e " + m.chave.toStdString() +
                        " não autoriza o uso (status " + t(ip, "cStat").toStdString() + ")");
    m.nProt = t(ip, "nProt");
    m.dhRecbto = t(ip, "dhRecbto");
  }
  // Only emission type 2, contingency, may go without a protocol. The header relies on this when
  // it prints the contingency text for an empty number.
  if (m.nProt.isEmpty() && m.tpEmis != "2")
    throw FiscalError("DAMDFE: o MDF-e " + m.chave.toStdString() +
                      " de emissão normal não tem protocolo de autorização");
  // A cancellation counts only when the reply registers it, status 135, for this same key. The
  // request alone, or an event for another manifest, leaves the document unmarked.
  std::vector<xmlNode*> eventos;
  todos(raiz->children, "retEventoMDFe", eventos);
  for (xmlNode* e : eventos)
    if (t(e, "tpEvento") == "110111" && t(e, "cStat") == "135" && t(e, "chMDFe") == m.chave)
      m.cancelado = true;
  return m;
}

// ---------------------------------------------------------------------------------
// Painting: millimetres on A4 portrait.

constexpr double kLargura = 210, kAltura = 297, kMargem = 7;
// The margins give a left edge of 7 mm, a width of 196 mm and a bottom limit of 290 mm.
constexpr double kX0 = kMargem, kW = kLargura - 2 * kMargem, kFundo = kAltura - kMargem;
// Row height of the document list. paginar and documentos share it, so the number of rows planned
// matches the space they take.
constexpr double kLinhaDoc = 4.2;

// Wraps the shared painter with calls that take plain coordinates in mm. These overloads hide the
// base versions that take a QRectF, so calls through this class use four numbers.
class Pintor : public PintorDocumento {
 public:
  using PintorDocumento::PintorDocumento;
  void texto(double x, double y, double w, double h, const QString& s, double pt,
             bool negrito = false, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
    PintorDocumento::texto(QRectF(x, y, w, h), s, pt, negrito, a);
  }
  void paragrafo(double x, double y, double w, double h, const QString& s, double pt) {
    PintorDocumento::paragrafo(QRectF(x, y, w, h), s, pt, Qt::AlignTop);
  }
  // A labelled field: caption at the top, value below.
  void campo(double x, double y, double w, double h, const QString& rotulo, const QString& v,
             double pt = 8, bool negrito = false, Qt::Alignment a = Qt::AlignLeft) {
    caixa(x, y, w, h);
    texto(x + 0.8, y + 0.3, w - 1.6, 2.6, rotulo, 5.5, false, Qt::AlignLeft | Qt::AlignTop);
    texto(x + 0.8, y + 2.8, w - 1.6, h - 3.0, v, pt, negrito, a | Qt::AlignVCenter);
  }
};

// A bar code (Code 128 of the key, QR code of the portal query) from zint, as rectangles.
void simbolo(Pintor& pt, int tipo, const QString& dados, const QRectF& mm) {
  const SimboloZint sym("DAMDFE", tipo, dados.toUtf8(), "código de barras recusado",
                        tipo == BARCODE_QRCODE ? 2 : 0);  // QR: error correction M
  const double x0 = sym.x0, x1 = sym.x1, y0 = sym.y0, y1 = sym.y1;
  // Empty bounds would lead to a division by zero below, so nothing is drawn.
  if (x1 <= x0 || y1 <= y0) return;
  const double ex = mm.width() / (x1 - x0);
  const double ey = tipo == BARCODE_QRCODE ? std::min(ex, mm.height() / (y1 - y0)) : 0;
  if (tipo == BARCODE_QRCODE) {
    // The smaller of the two scales keeps the modules square and the whole code inside its area.
    const double e = std::min(ex, ey);
    pt.p().setPen(Qt::NoPen);
    pt.p().setBrush(Qt::black);
    for (zint_vector_rect* b = sym.retangulos(); b; b = b->next)
      pt.p().drawRect(pt.r(mm.x() + (b->x - x0) * e, mm.y() + (b->y - y0) * e, b->width * e,
                           b->height * e));
    pt.p().setBrush(Qt::NoBrush);
  } else {
    // Linear bars are left to the symbol's own painting, which receives the target area.
    sym.pintarBarras(pt, mm);
  }
}

// Lays out and paints one manifest. It keeps references to the painter, the manifest and the logo,
// so these must outlive it. paginar has to run once before folhas or pintar, because both use the
// sheet list that it fills.
class Damdfe {
 public:
  Damdfe(Pintor& p, const Manifesto& m, const QImage& logo) : p_(p), m_(m), logo_(logo) {}

  // Documents on the first sheet, then as many as fit on each further sheet (two columns).
  void paginar() {
    // Rows that fit between the start of the list and the observations, times two columns: (290 -
    // 38 - 1 - 173) / 4.2 gives 18 rows, so 36 documents. The 1 mm is the space below the last
    // row.
    const int naPrimeira =
        std::max(0, static_cast<int>((kFundo - kObservacoes - 1 - kInicioDocs1) / kLinhaDoc) * 2);
    // Without body and observations, (290 - 1 - 91.5) / 4.2 gives 47 rows, so 94 documents.
    const int naSeguinte = static_cast<int>((kFundo - 1 - kInicioDocsN) / kLinhaDoc) * 2;
    const int total = static_cast<int>(m_.documentos.size());
    // The first sheet is added even without documents. With 131 documents the sheets hold 36, 94
    // and 1.
    folhas_.push_back({0, std::min(total, naPrimeira)});
    for (int i = folhas_.back().quantos; i < total; i += naSeguinte)
      folhas_.push_back({i, std::min(naSeguinte, total - i)});
  }
  int folhas() const { return static_cast<int>(folhas_.size()); }

  // Paints one sheet, counted from 0. The body and the observations belong to sheet 0, and the
  // watermarks come last so that they lie over the content.
  void pintar(int folha, QPagedPaintDevice& dev, bool novaPagina) {
    if (novaPagina && !dev.newPage()) throw FiscalError("DAMDFE: falha ao abrir nova folha");
    double y = cabecalho(kMargem, folha);
    if (folha == 0) y = corpo(y);
    documentos(y, folhas_[folha]);
    if (folha == 0) observacoes();
    if (m_.tpAmb == "2") marcaDagua(QStringLiteral("SEM VALOR FISCAL"), 0);
    // Cancellation and contingency share the lower position, and cancellation wins when both
    // apply.
    if (m_.cancelado) marcaDagua(QStringLiteral("CANCELADO"), 1);
    else if (m_.tpEmis == "2") marcaDagua(QStringLiteral("EMITIDO EM CONTINGÊNCIA"), 1);
  }

 private:
  // A range in the document list: index of the first entry and number of entries.
  struct Folha {
    int primeiro = 0, quantos = 0;
  };
  // Heights of the header (every sheet), of the body (first sheet) and of the observations;
  // the document list starts below them, after its 1.5 mm gap and 5 mm caption.
  static constexpr double kCabecalho = 78, kCorpo = 81.5, kObservacoes = 38;
  static constexpr double kInicioDocsN = kMargem + kCabecalho + 6.5;
  static constexpr double kInicioDocs1 = kInicioDocsN + kCorpo;

  // Draws the header from y and returns the position below it, where the body or the list
  // continues.
  double cabecalho(double y, int folha) {
    // Issuer, with the logo when there is one; the QR code at the right.
    const double hEmit = 30, wQr = 30;
    p_.caixa(kX0, y, kW - wQr, hEmit);
    double xt = kX0 + 2;
    if (!logo_.isNull()) {
      const QRectF area = p_.r(kX0 + 2, y + 2, 26, hEmit - 4);
      // The logo keeps its proportions within 26 by 26 mm and is centred vertically. The painter
      // scales the original image while drawing, so no reduced copy is made first.
      QSizeF s = logo_.size();
      s.scale(area.size(), Qt::KeepAspectRatio);
      p_.p().drawImage(QRectF(area.x(), area.y() + (area.height() - s.height()) / 2, s.width(), s.height()),
                       logo_);
      xt = kX0 + 30;
    }
    // What is left between the text start and the QR box, less 2 mm: 162 mm without a logo and 134
    // with one.
    const double wt = kX0 + kW - wQr - xt - 2;
    p_.texto(xt, y + 2, wt, 6, m_.emitNome, 11, true);
    p_.texto(xt, y + 9, wt, 4, "CNPJ/CPF: " + m_.emitDoc + "    IE: " + m_.emitIE, 8);
    p_.texto(xt, y + 13.5, wt, 4, m_.emitEnder, 8);
    p_.texto(xt, y + 18, wt, 4, m_.emitMun + " - " + m_.emitUF + "    CEP: " + m_.emitCEP, 8);
    if (!m_.emitFone.isEmpty()) p_.texto(xt, y + 22.5, wt, 4, "Fone: " + m_.emitFone, 8);
    p_.caixa(kX0 + kW - wQr, y, wQr, hEmit);
    if (!m_.qrCode.isEmpty())
      simbolo(p_, BARCODE_QRCODE, m_.qrCode, QRectF(kX0 + kW - wQr + 2, y + 2, wQr - 4, hEmit - 4));
    y += hEmit;

    p_.caixa(kX0, y, kW, 8);
    p_.texto(kX0 + 2, y, kW - 4, 8,
             QStringLiteral("DAMDFE - Documento Auxiliar de Manifesto Eletrônico de Documentos Fiscais"),
             10, true, Qt::AlignCenter);
    y += 8;

    const double h = 9;
    const double ws[] = {16, 16, 30, 20, 46, 28, 30};
    const QString rot[] = {"MODELO", "SÉRIE", "NÚMERO", "FOLHA", "DATA E HORA DE EMISSÃO",
                           "UF CARREG.", "UF DESCARREG."};
    const QString val[] = {"58", m_.serie, m_.nMDF, QString("%1/%2").arg(folha + 1).arg(folhas()),
                           dataHora(m_.dhEmi), m_.UFIni, m_.UFFim};
    double x = kX0;
    for (int i = 0; i < 7; ++i) {
      // The last column takes the remaining width so that the row ends at the right edge: the
      // first six use 156 of the 196 mm, which leaves 40.
      const double w = i == 6 ? kX0 + kW - x : ws[i];
      p_.campo(x, y, w, h, rot[i], val[i], 8.5, true, Qt::AlignHCenter);
      x += w;
    }
    y += h;

    p_.caixa(kX0, y, kW, 22);
    simbolo(p_, BARCODE_CODE128, m_.chave, QRectF(kX0 + 20, y + 1.5, kW - 40, 11));
    p_.texto(kX0 + 2, y + 13, kW - 4, 3, QStringLiteral("CHAVE DE ACESSO"), 5.5, false,
             Qt::AlignHCenter | Qt::AlignTop);
    p_.texto(kX0 + 2, y + 16, kW - 4, 5, chaveFormatada(m_.chave), 10, true, Qt::AlignCenter);
    y += 22;

    QString protocolo = m_.nProt.isEmpty()
                            ? QStringLiteral("EMISSÃO EM CONTINGÊNCIA - sem protocolo de autorização")
                            : m_.nProt + "  " + dataHora(m_.dhRecbto);
    p_.campo(kX0, y, kW, 9, QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), protocolo, 9, true,
             Qt::AlignHCenter);
    return y + 9;
  }

  // Draws the cargo, vehicle, toll, route and insurance blocks of the first sheet and returns the
  // position below them.
  double corpo(double y) {
    y += 1.5;
    p_.caixa(kX0, y, kW, 6);
    p_.texto(kX0 + 2, y, kW - 4, 6, QStringLiteral("MODAL RODOVIÁRIO DE CARGA"), 9, true,
             Qt::AlignCenter);
    y += 6;
    const double h = 10, w = kW / 5;
    // Code 02 means tonnes; other values, an empty one included, are labelled as kilograms.
    const QString unidade = m_.cUnid == "02" ? "PESO TOTAL (TON)" : "PESO TOTAL (KG)";
    p_.campo(kX0, y, w, h, QStringLiteral("QTD. CT-e"), m_.qCTe.isEmpty() ? "0" : m_.qCTe, 9, true, Qt::AlignHCenter);
    p_.campo(kX0 + w, y, w, h, QStringLiteral("QTD. NF-e"), m_.qNFe.isEmpty() ? "0" : m_.qNFe, 9, true, Qt::AlignHCenter);
    p_.campo(kX0 + 2 * w, y, w, h, unidade, valorBrasil(m_.qCarga, 4), 9, true, Qt::AlignHCenter);
    p_.campo(kX0 + 3 * w, y, w, h, QStringLiteral("VALOR TOTAL DA CARGA"), "R$ " + valorBrasil(m_.vCarga), 9, true, Qt::AlignHCenter);
    p_.campo(kX0 + 4 * w, y, kW - 4 * w, h, QStringLiteral("CIOT"), m_.ciot, 8, false, Qt::AlignHCenter);
    y += h;

    // Vehicles and drivers side by side; toll vouchers below.
    const double hv = 30, wv = kW / 2;
    p_.caixa(kX0, y, wv, hv);
    p_.caixa(kX0 + wv, y, kW - wv, hv);
    p_.texto(kX0 + 1, y + 0.3, wv - 2, 3, QStringLiteral("VEÍCULOS (PLACA  UF  RNTRC)"), 5.5);
    p_.texto(kX0 + wv + 1, y + 0.3, wv - 2, 3, QStringLiteral("CONDUTORES (CPF  NOME)"), 5.5);
    // Six lines of 4.2 mm fill the 30 mm box: the sixth ends at 29 mm. Entries after the sixth are
    // not drawn, and the same limit applies to the drivers.
    for (int i = 0; i < std::min<int>(6, m_.veiculos.size()); ++i)
      p_.texto(kX0 + 2, y + 4 + i * 4.2, wv - 4, 4, m_.veiculos[i], 8, i == 0);
    for (int i = 0; i < std::min<int>(6, m_.condutores.size()); ++i)
      p_.texto(kX0 + wv + 2, y + 4 + i * 4.2, wv - 4, 4, m_.condutores[i], 8);
    y += hv;
    const double hp = 16;
    p_.caixa(kX0, y, kW, hp);
    p_.texto(kX0 + 1, y + 0.3, kW - 2, 3,
             QStringLiteral("VALE-PEDÁGIO (FORNECEDORA  RESPONSÁVEL  COMPROVANTE  VALOR)"), 5.5);
    // Three vouchers fit: the third line ends at 15.5 of the 16 mm.
    for (int i = 0; i < std::min<int>(3, m_.pedagio.size()); ++i)
      p_.texto(kX0 + 2, y + 3.5 + i * 4, kW - 4, 4, m_.pedagio[i], 8);
    y += hp;
    p_.campo(kX0, y, kW / 2, 9, QStringLiteral("MUNICÍPIOS DE CARREGAMENTO"), m_.carregamento.join(", "));
    // Joins the start, the states on the way and the end into one route, such as "SP > MG > BA".
    p_.campo(kX0 + kW / 2, y, kW / 2, 9, QStringLiteral("PERCURSO"),
             (QStringList{m_.UFIni} + m_.percurso + QStringList{m_.UFFim}).join(" > "));
    y += 9;
    p_.campo(kX0, y, kW, 9, QStringLiteral("SEGURO DA CARGA"), m_.seguro);
    return y + 9;
  }

  // Draws one sheet's share of the list under a caption bar. The 1.5 mm gap and 5 mm bar are part
  // of the start positions used by paginar.
  void documentos(double y, const Folha& f) {
    y += 1.5;
    const double inicio = y;
    p_.caixa(kX0, y, kW, 5);
    p_.texto(kX0 + 2, y, kW - 4, 5, QStringLiteral("DOCUMENTOS VINCULADOS (MUNICÍPIO DE DESCARREGAMENTO  TIPO  CHAVE DE ACESSO)"),
             6.5, true);
    y += 5;
    const double wc = kW / 2;
    // Rounded up, so the left column takes the extra entry: of 5 documents, 3 go left and 2 right.
    // Entries run down one column and then the other.
    const int porColuna = (f.quantos + 1) / 2;
    for (int i = 0; i < f.quantos; ++i) {
      const Documento& d = m_.documentos[f.primeiro + i];
      const double x = kX0 + (i < porColuna ? 0 : wc) + 1.5;
      const double yl = y + (i % std::max(1, porColuna)) * kLinhaDoc;
      p_.texto(x, yl, wc - 3, kLinhaDoc, d.municipio + "  " + d.tipo + "  " + chaveFormatada(d.chave), 6.5);
    }
    // The height follows the rows actually used, with at least one, so that an empty list still
    // shows a frame.
    const double fim = y + std::max(1, porColuna) * kLinhaDoc + 1;
    p_.caixa(kX0, inicio, kW, fim - inicio);
    // The rectangle has no width and serves only to get the two end points of the column divider
    // in device units.
    p_.p().drawLine(p_.r(kX0 + wc, y, 0, fim - y).topLeft(), p_.r(kX0 + wc, y, 0, fim - y).bottomLeft());
  }

  // The block is anchored to the bottom margin, from 252 to 290 mm, in the space that paginar
  // keeps free on the first sheet. Status notices come before the free texts so that they open the
  // paragraph.
  void observacoes() {
    const double h = kObservacoes, y = kFundo - h;
    QStringList partes;
    if (m_.cancelado) partes << QStringLiteral("MDF-E CANCELADO.");
    if (m_.tpAmb == "2") partes << QStringLiteral("MDF-E EMITIDO EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL.");
    if (m_.tpEmis == "2") partes << QStringLiteral("MDF-E EMITIDO EM CONTINGÊNCIA.");
    if (!m_.infCpl.isEmpty()) partes << m_.infCpl;
    if (!m_.infAdFisco.isEmpty()) partes << "Fisco: " + m_.infAdFisco;
    p_.caixa(kX0, y, kW, h);
    p_.texto(kX0 + 1, y + 0.3, kW - 2, 3, QStringLiteral("OBSERVAÇÕES"), 5.5);
    p_.paragrafo(kX0 + 2, y + 4, kW - 4, h - 5, partes.join("\n"), 8);
  }

  void marcaDagua(const QString& s, int linha) {
    QPainter& p = p_.p();
    p.save();
    const QRectF pagina = p_.r(0, 0, kLargura, kAltura);
    // Moving the origin to the page centre makes the rotation turn around it. The saved state is
    // restored at the end so that later drawing is not affected.
    p.translate(pagina.center());
    p.rotate(-35);
    p.setFont(fonteDocumento(linha == 0 ? 48 : 36, true));
    p.setPen(linha == 0 ? QColor(0, 0, 0, 45) : QColor(200, 0, 0, 70));
    const double dy = linha == 0 ? -pagina.height() / 8 : pagina.height() / 10;
    p.drawText(QRectF(-pagina.width(), dy, 2 * pagina.width(), pagina.height() / 6), Qt::AlignCenter, s);
    p.restore();
  }

  Pintor& p_;
  const Manifesto& m_;
  const QImage& logo_;
  std::vector<Folha> folhas_;
};

}  // namespace

// Paints the manifest and returns the number of sheets. The XML is read and checked before the
// painter opens the device, so a refused manifest starts no page.
int paintDamdfe(const std::string& xml, QPagedPaintDevice& device, const DamdfeOptions& o) {
  exigeAplicacaoGrafica("DAMDFE");
  const Manifesto m = lerManifesto(xml);
  QImage logo;
  if (!o.logotipo.empty()) logo.load(QString::fromStdString(o.logotipo));  // none: no logo
  QPainter painter;
  iniciarPaginaA4("DAMDFE", device, painter);
  Pintor pintor(painter, device.logicalDpiX() / 25.4);
  Damdfe d(pintor, m, logo);
  d.paginar();
  // The first sheet uses the page that is already open; each later one asks for a new page first.
  for (int f = 0; f < d.folhas(); ++f) d.pintar(f, device, f > 0);
  if (!painter.end()) throw FiscalError("DAMDFE: falha ao concluir a impressão");
  return d.folhas();
}

// Besides the painting, a second callback reads the manifest and drops the result: it serves only
// to raise the errors of lerManifesto without drawing.
void exportDamdfePdf(const std::string& xml, const std::string& pdfFile, const DamdfeOptions& o) {
  gravarPdfDocumento("DAMDFE", pdfFile, 600, [&](QPagedPaintDevice& pdf) { paintDamdfe(xml, pdf, o); },
                     [&] { lerManifesto(xml); });
}

// Takes the same painting path as the PDF, so layout and refusals are the same on paper.
void printDamdfe(const std::string& xml, const std::string& printerName, const DamdfeOptions& o) {
  imprimirDocumento("DAMDFE", printerName, [&](QPagedPaintDevice& printer) { paintDamdfe(xml, printer, o); });
}

}  // namespace fiscal
