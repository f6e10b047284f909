/*
 * Turns the XML of one or more CT-e into DACTE sheets. ler parses the text, fills one Conhecimento
 * per CTe element and throws before painting starts when a document is refused. paintDacte then
 * takes those records in order, asks folhas how many sheets each needs, and draws the header, the
 * first-sheet body or the continuation list, and last the watermarks. The PDF and printer entry
 * points supply a device and go through paintDacte. Positions are in millimetres and are converted
 * by Pintor.
 */
#include "platform/fiscal/Dacte.h"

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
#include <functional>
#include <vector>

#include <zint.h>

#include "platform/fiscal/DocumentoPintura.h"
#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/XmlSupport.h"

namespace fiscal {

namespace {

// The left edge and usable width leave equal side margins on A4: 6 + 198 + 6 = 210 mm.
constexpr double kX0 = 6, kW = 198, kPageH = 297;

QString q(const std::string& s) { return QString::fromStdString(s).trimmed(); }
// A null node reads as an empty string, so optional groups can be looked up and read without a
// test at each call.
QString t(xmlNode* n, const char* name) { return n ? q(textOf(n, name)) : QString(); }

// One participant as a printed block. Fields that the XML lacks stay empty, and the painting code
// leaves out their captions.
struct Parte {
  QString titulo, nome, doc, ie, ender, mun, uf, cep, fone;
};

// The fields of one CT-e as text, taken from the XML. Amounts and dates stay in their XML form
// here and are formatted by valor and dataHora while painting.
struct Conhecimento {
  QString chave, versao, tpAmb, tpEmis, tpCTe, tpServ, modal, serie, nCT, dhEmi, cfop, natOp;
  QString iniMun, iniUF, fimMun, fimUF, toma;
  Parte emitente, rem, dest, exped, receb, tomador;
  QString vTPrest, vRec, cst, vBC, pICMS, vICMS, pRedBC;
  QString proPred, vCarga, rntrc, xObs, qrCode;
  std::vector<std::pair<QString, QString>> comps, quantidades, obsCont;
  std::vector<QString> documentos;
  QString nProt, dhRecbto, cStat;
  bool cancelado = false;
};

// Reads one participant. A missing group still returns a Parte with its title, so the block is
// drawn with a caption and no data.
Parte lerParte(xmlNode* n, const char* titulo) {
  Parte p;
  p.titulo = titulo;
  if (!n) return p;
  p.nome = t(n, "xNome");
  p.doc = t(n, "CNPJ");
  if (p.doc.isEmpty()) p.doc = t(n, "CPF");
  p.ie = t(n, "IE");
  xmlNode* e = nullptr;
  // The address element has a different name in each role, such as enderEmit or enderDest, so it
  // is matched by its first five letters. If several match, the last one is used.
  for (xmlNode* c = n->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrncmp(c->name, BAD_CAST "ender", 5) == 0) e = c;
  if (e) {
    p.ender = t(e, "xLgr") + ", " + t(e, "nro") + (t(e, "xCpl").isEmpty() ? "" : " - " + t(e, "xCpl")) +
              " - " + t(e, "xBairro");
    p.mun = t(e, "xMun");
    p.uf = t(e, "UF");
    p.cep = t(e, "CEP");
    p.fone = t(e, "fone");
  }
  // A phone inside the address wins; the one directly under the participant is the fallback.
  if (p.fone.isEmpty()) p.fone = t(n, "fone");
  return p;
}

// Reads and checks the CT-e in the text. One refused document throws for the whole input, so the
// caller gets either a complete list or none.
std::vector<Conhecimento> ler(const std::string& xml) {
  // Several documents may stand side by side, each with its own declaration.
  std::string corpo;
  // An XML declaration is legal only at the very start of a document, and the text is about to be
  // wrapped in a root element, so the declarations are cut out. For example, "<?xml ...?><a/><?xml
  // ...?><b/>" becomes "<a/><b/>".
  for (size_t pos = 0; pos < xml.size();) {
    const size_t decl = xml.find("<?xml", pos);
    if (decl == std::string::npos) {
      corpo += xml.substr(pos);
      break;
    }
    corpo += xml.substr(pos, decl - pos);
    const size_t end = xml.find("?>", decl);
    // A declaration that never closes ends the scan, and the text after it is dropped.
    pos = end == std::string::npos ? xml.size() : end + 2;
  }
  XmlDoc d = parseXml("<r>" + corpo + "</r>", "DACTE");
  std::vector<Conhecimento> out;
  std::vector<xmlNode*> ctes;
  // Collects CTe elements at whatever depth they stand, in document order. It does not look inside
  // a CTe once found.
  std::function<void(xmlNode*)> walk = [&](xmlNode* n) {
    for (; n; n = n->next) {
      if (n->type != XML_ELEMENT_NODE) continue;
      if (xmlStrEqual(n->name, BAD_CAST "CTe")) ctes.push_back(n);
      else walk(n->children);
    }
  };
  walk(xmlDocGetRootElement(d.get())->children);
  if (ctes.empty()) throw FiscalError("DACTE: nenhum CT-e no XML");
  const std::string all = xml;
  for (xmlNode* cte : ctes) {
    Conhecimento c;
    xmlNode* inf = childElement(cte, "infCte");
    // xmlGetProp returns an allocated copy. QString takes its own copy of the text, so the buffer
    // is freed right after use; the same holds for the other attributes read below.
    xmlChar* id = xmlGetProp(inf, BAD_CAST "Id");
    // The Id is the access key with the three letters "CTe" in front; mid(3) leaves the bare key,
    // which is later compared with the protocol.
    c.chave = id ? QString::fromUtf8(reinterpret_cast<char*>(id)).mid(3) : QString();
    xmlFree(id);
    xmlChar* v = xmlGetProp(inf, BAD_CAST "versao");
    c.versao = v ? QString::fromUtf8(reinterpret_cast<char*>(v)) : QString();
    xmlFree(v);
    xmlNode* ide = childElement(inf, "ide");
    c.tpAmb = t(ide, "tpAmb"); c.tpEmis = t(ide, "tpEmis"); c.tpCTe = t(ide, "tpCTe");
    c.tpServ = t(ide, "tpServ"); c.modal = t(ide, "modal"); c.serie = t(ide, "serie");
    c.nCT = t(ide, "nCT"); c.dhEmi = t(ide, "dhEmi"); c.cfop = t(ide, "CFOP"); c.natOp = t(ide, "natOp");
    c.iniMun = t(ide, "xMunIni"); c.iniUF = t(ide, "UFIni"); c.fimMun = t(ide, "xMunFim"); c.fimUF = t(ide, "UFFim");
    c.toma = t(ide, "toma");
    c.emitente = lerParte(childElement(inf, "emit"), "EMITENTE");
    c.rem = lerParte(childElement(inf, "rem"), "REMETENTE");
    c.dest = lerParte(childElement(inf, "dest"), "DESTINATÁRIO");
    c.exped = lerParte(childElement(inf, "exped"), "EXPEDIDOR");
    c.receb = lerParte(childElement(inf, "receb"), "RECEBEDOR");
    // The order follows the toma code, which is used as the index: 0 sender, 1 dispatcher, 2
    // receiver, 3 recipient. Reordering the array would print the wrong payer.
    const Parte* roles[] = {&c.rem, &c.exped, &c.receb, &c.dest};
    xmlNode* toma4 = findElement(ide, "toma4");
    // A toma4 group carries the payer's own data and takes precedence over the code that points to
    // one of the four roles.
    if (toma4) c.tomador = lerParte(toma4, "TOMADOR DO SERVIÇO");
    else if (c.toma.size() == 1 && c.toma[0] >= '0' && c.toma[0] <= '3') c.tomador = *roles[c.toma[0].digitValue()];
    // A payer copied from a role brings that role's title along, so the title is set again here.
    // This also covers the case where no payer was found.
    c.tomador.titulo = "TOMADOR DO SERVIÇO";
    xmlNode* vp = childElement(inf, "vPrest");
    c.vTPrest = t(vp, "vTPrest"); c.vRec = t(vp, "vRec");
    for (xmlNode* k = vp ? vp->children : nullptr; k; k = k->next)
      if (k->type == XML_ELEMENT_NODE && xmlStrEqual(k->name, BAD_CAST "Comp"))
        c.comps.emplace_back(t(k, "xNome"), t(k, "vComp"));
    xmlNode* icms = findElement(childElement(inf, "imp"), "ICMS");
    // The group below ICMS is named after the tax regime, so its first element child is taken
    // whatever it is called. Text nodes such as indentation are skipped.
    xmlNode* g = icms ? icms->children : nullptr;
    while (g && g->type != XML_ELEMENT_NODE) g = g->next;
    c.cst = t(g, "CST"); c.vBC = t(g, "vBC"); c.pICMS = t(g, "pICMS"); c.vICMS = t(g, "vICMS"); c.pRedBC = t(g, "pRedBC");
    // Groups for tax due to another state use different names for the base and the amount; they
    // are read only when the usual ones are empty.
    if (c.vBC.isEmpty()) c.vBC = t(g, "vBCOutraUF");
    if (c.vICMS.isEmpty()) c.vICMS = t(g, "vICMSOutraUF");
    xmlNode* carga = findElement(inf, "infCarga");
    c.proPred = t(carga, "proPred"); c.vCarga = t(carga, "vCarga");
    // Unit code 01 prints as KG and 03 as UN; other codes print as they are. A quantity of
    // 1500.0000 with code 01 becomes "1500.0000 KG".
    for (xmlNode* k = carga ? carga->children : nullptr; k; k = k->next)
      if (k->type == XML_ELEMENT_NODE && xmlStrEqual(k->name, BAD_CAST "infQ"))
        c.quantidades.emplace_back(t(k, "tpMed"), t(k, "qCarga") + " " + (t(k, "cUnid") == "01" ? "KG" : t(k, "cUnid") == "03" ? "UN" : t(k, "cUnid")));
    c.rntrc = t(findElement(inf, "rodo"), "RNTRC");
    xmlNode* complemento = childElement(inf, "compl");
    c.xObs = t(complemento, "xObs");
    for (xmlNode* k = complemento ? complemento->children : nullptr; k; k = k->next)
      if (k->type == XML_ELEMENT_NODE && xmlStrEqual(k->name, BAD_CAST "ObsCont")) {
        xmlChar* a = xmlGetProp(k, BAD_CAST "xCampo");
        c.obsCont.emplace_back(a ? QString::fromUtf8(reinterpret_cast<char*>(a)) : QString(), t(k, "xTexto"));
        xmlFree(a);
      }
    std::vector<xmlNode*> docs;
    // Walks the whole infCte and turns each kind of related document into one printable line. A
    // matched element is not searched further, while others are descended into, so the lines keep
    // document order.
    std::function<void(xmlNode*)> coleta = [&](xmlNode* n) {
      for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        const std::string nm = reinterpret_cast<const char*>(n->name);
        if (nm == "infNFe") c.documentos.push_back("NF-e  " + t(n, "chave"));
        else if (nm == "infNF") c.documentos.push_back("NF " + t(n, "mod") + "  Série " + t(n, "serie") + "  Nº " + t(n, "nDoc") + "  " + t(n, "dEmi"));
        else if (nm == "infOutros") c.documentos.push_back("Outros " + t(n, "tpDoc") + "  Nº " + t(n, "nDoc"));
        else if (nm == "idDocAntEle") c.documentos.push_back("Doc. anterior  " + (t(n, "chCTe").isEmpty() ? t(n, "chave") : t(n, "chCTe")));
        else if (nm == "infCteComp") c.documentos.push_back("CT-e complementado  " + (t(n, "chCTe").isEmpty() ? t(n, "chave") : t(n, "chCTe")));
        else coleta(n->children);
      }
    };
    coleta(inf->children);
    c.qrCode = t(childElement(cte, "infCTeSupl"), "qrCodCTe");
    // Protocol beside the CTe (cteProc) and a registered cancellation anywhere in the text.
    xmlNode* prot = cte->parent ? childElement(cte->parent, "protCTe") : nullptr;
    // The protocol counts only if its key is the key of this CTe. Otherwise cStat stays empty and,
    // outside contingency, the check below refuses the document.
    if (prot && t(prot, "chCTe") == c.chave) {
      c.nProt = t(prot, "nProt"); c.dhRecbto = t(prot, "dhRecbto"); c.cStat = t(prot, "cStat");
    }
    c.cancelado = all.find("<tpEvento>110111</tpEvento>") != std::string::npos &&
                  all.find(c.chave.toStdString()) != std::string::npos;
    const bool contingencia = c.tpEmis == "5" || c.tpEmis == "4";
    // Status 150 is accepted alongside 100. The message tells a missing status from one that does
    // not authorise.
    if (!contingencia && c.cStat != "100" && c.cStat != "150")
      throw FiscalError("DACTE: CT-e " + c.chave.toStdString() +
                        (c.cStat.isEmpty() ? std::string(" sem autorização de uso")
                                           : " não autorizado (status " + c.cStat.toStdString() + ")"));
    out.push_back(std::move(c));
  }
  return out;
}

// Formats a decimal from the XML with two places, so "1234.5" gains a second decimal. Text that is
// not a number, the empty string included, comes back unchanged, which keeps absent amounts blank
// instead of zero.
QString valor(const QString& v) {
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok ? localeBrasil().toString(d, 'f', 2) : v;
}
// Cuts the date and time out by position: "2024-03-05T14:30:00-03:00" becomes "05/03/2024
// 14:30:00", without the offset. Text shorter than 19 characters is returned as it is.
QString dataHora(const QString& iso) {
  if (iso.size() < 19) return iso;
  return iso.mid(8, 2) + "/" + iso.mid(5, 2) + "/" + iso.left(4) + " " + iso.mid(11, 8);
}
// Adds the DACTE's captioned field and section bar to the shared painter. Coordinates are
// millimetres on the sheet.
class Pintor : public PintorDocumento {
 public:
  using PintorDocumento::PintorDocumento;
  void paragrafo(const QRectF& mm, const QString& s, double pt) {
    PintorDocumento::paragrafo(mm, s, pt, Qt::AlignTop);
  }
  // The caption takes the top 2.4 mm and the value the rest: in a 7 mm field the value gets 4.3
  // mm. The alignment passed in is horizontal only, since vertical centring is added here.
  void campo(double x, double y, double w, double h, const QString& rotulo, const QString& v,
             Qt::Alignment a = Qt::AlignLeft, double pt = 7, bool negrito = false) {
    caixa(x, y, w, h);
    texto(QRectF(x + 0.7, y + 0.2, w - 1.4, 2.4), rotulo, 5, false, Qt::AlignLeft | Qt::AlignTop);
    texto(QRectF(x + 0.7, y + 2.5, w - 1.4, h - 2.7), v, pt, negrito, a | Qt::AlignVCenter);
  }
  void titulo(double y, const QString& s) {
    p_.setPen(Qt::NoPen);
    p_.setBrush(QColor(225, 225, 225));
    p_.drawRect(r(kX0, y, kW, 3.2));
    // The grey brush is removed before the frame so that it does not carry over into what is drawn
    // next.
    p_.setBrush(Qt::NoBrush);
    caixa(kX0, y, kW, 3.2);
    texto(QRectF(kX0, y, kW, 3.2), s, 6, true, Qt::AlignCenter);
  }
};

// Draws a zint symbol as black rectangles, scaled from the symbol's own bounds to the area in mm.
// Nothing is drawn if those bounds are empty.
void simbolo(Pintor& pt, int tipo, const QString& dados, const QRectF& mm) {
  const SimboloZint sym("DACTE", tipo, dados.toUtf8(), "código recusado");
  const double x0 = sym.x0, x1 = sym.x1, y0 = sym.y0, y1 = sym.y1;
  if (x1 <= x0 || y1 <= y0) return;
  const double ex = mm.width() / (x1 - x0);
  // A QR code uses the horizontal scale on both axes so that its modules stay square; the area's
  // width therefore decides its size.
  const double ey = tipo == BARCODE_QRCODE ? ex : mm.height() / (y1 - y0);
  pt.p().setPen(Qt::NoPen);
  pt.p().setBrush(Qt::black);
  // For Code 128 each bar is stretched to the full height of the area; for a QR code the scaled
  // height is used.
  for (zint_vector_rect* r = sym.retangulos(); r; r = r->next)
    pt.p().drawRect(pt.r(mm.x() + (r->x - x0) * ex, mm.y() + (r->y - y0) * ey, r->width * ex,
                         tipo == BARCODE_QRCODE ? r->height * ey : mm.height()));
  pt.p().setBrush(Qt::NoBrush);
}

// Values other than 1, 2 and 3, an empty one included, read as a normal CT-e.
const char* tipoCTe(const QString& v) {
  return v == "1" ? "COMPLEMENTO" : v == "2" ? "ANULAÇÃO" : v == "3" ? "SUBSTITUTO" : "NORMAL";
}
// toInt gives 0 for empty or non-numeric text, so that reads as "NORMAL"; numbers outside 0 to 4
// give an empty string.
const char* tipoServico(const QString& v) {
  static const char* n[] = {"NORMAL", "SUBCONTRATAÇÃO", "REDESPACHO", "REDESP. INTERMEDIÁRIO", "SERV. VINC. MULTIMODAL"};
  const int i = v.toInt();
  return i >= 0 && i < 5 ? n[i] : "";
}
// Leading zeros do not matter: "01" converts to 1, the road modal. Text that is not a number
// converts to 0 and gives an empty name.
const char* modalNome(const QString& v) {
  static const char* n[] = {"", "RODOVIÁRIO", "AÉREO", "AQUAVIÁRIO", "FERROVIÁRIO", "DUTOVIÁRIO", "MULTIMODAL"};
  const int i = v.toInt();
  return i >= 1 && i <= 6 ? n[i] : "";
}

// Document lines on the first sheet and on each further one. Both are laid out in two columns, and
// the frames are sized from these numbers: 5 rows take 18 mm and 40 rows take 137 mm.
constexpr int kDocsPrimeira = 10, kDocsSeguinte = 80;

// The first sheet is always counted, and the remainder is divided by 80 rounding up. Ten documents
// need 1 sheet, 11 to 90 need 2, and 91 need 3.
int folhas(const Conhecimento& c) {
  const int resto = std::max<int>(0, static_cast<int>(c.documentos.size()) - kDocsPrimeira);
  return 1 + (resto + kDocsSeguinte - 1) / kDocsSeguinte;
}

// Stacks the notices that apply as slanted translucent text. It runs after the sheet's content, so
// the notices lie over it.
void marcas(Pintor& pt, const Conhecimento& c) {
  QStringList m;
  if (c.tpAmb != "1") m << "SEM VALOR FISCAL";
  if (c.cancelado) m << "CANCELADO";
  if (c.tpEmis == "5") m << "CONTINGÊNCIA FS-DA";
  if (c.tpEmis == "4") m << "CONTINGÊNCIA EPEC";
  if (m.isEmpty()) return;
  QPainter& p = pt.p();
  // The state is saved because the translation and rotation below would otherwise move what is
  // drawn afterwards.
  p.save();
  p.setPen(QColor(200, 0, 0, 110));
  p.setFont(fonteDocumento(34, true));
  p.translate(pt.r(105, 160, 0, 0).topLeft());
  p.rotate(-35);
  // Lines are 18 mm apart and 16 mm high, so several notices can appear together without
  // overlapping.
  for (int i = 0; i < m.size(); ++i)
    p.drawText(QRectF(pt.r(-120, -12 + i * 18, 240, 16)), Qt::AlignCenter, m[i]);
  p.restore();
}

// Draws the block from 6 to 36 mm that is repeated on each sheet; the bodies start at 37 mm. Its
// three boxes, 86, 40 and 72 mm wide, add up to the full 198.
void cabecalho(Pintor& pt, const Conhecimento& c, const QImage& logo, int folha, int total) {
  double y = 6;
  pt.caixa(kX0, y, 86, 30);
  double tx = kX0 + 1;
  // With a logo the issuer's name and address move 23 mm to the right, from 7 to 30 mm, and the
  // text widths shrink to match. An image that failed to load is null and takes no space.
  if (!logo.isNull()) {
    const QRectF area = pt.r(kX0 + 1, y + 1, 22, 22);
    const QImage s = logo.scaled(area.size().toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pt.p().drawImage(QPointF(area.x(), area.y()), s);
    tx += 23;
  }
  pt.texto(QRectF(tx, y + 1, kX0 + 85 - tx, 5), c.emitente.nome, 8, true);
  pt.paragrafo(QRectF(tx, y + 6.5, kX0 + 85 - tx, 12),
               c.emitente.ender + "\n" + c.emitente.mun + " - " + c.emitente.uf + "  CEP " + c.emitente.cep +
                   (c.emitente.fone.isEmpty() ? "" : "  Fone " + c.emitente.fone), 6);
  pt.texto(QRectF(kX0 + 1, y + 23, 84, 3), "CNPJ " + cnpjCpf(c.emitente.doc) + "   IE " + c.emitente.ie, 6.5, false);
  pt.texto(QRectF(kX0 + 1, y + 26.5, 84, 3), "MODAL " + QString(modalNome(c.modal)), 6.5, true);
  pt.caixa(kX0 + 86, y, 40, 30);
  pt.texto(QRectF(kX0 + 86, y + 1, 40, 5), "DACTE", 11, true, Qt::AlignCenter);
  pt.paragrafo(QRectF(kX0 + 87, y + 6.5, 38, 8), "Documento Auxiliar do Conhecimento de Transporte Eletrônico", 5.5);
  pt.campo(kX0 + 86, y + 15, 10, 7.5, "MODELO", "57", Qt::AlignCenter);
  pt.campo(kX0 + 96, y + 15, 10, 7.5, "SÉRIE", c.serie, Qt::AlignCenter);
  pt.campo(kX0 + 106, y + 15, 20, 7.5, "NÚMERO", c.nCT, Qt::AlignCenter, 7, true);
  pt.campo(kX0 + 86, y + 22.5, 26, 7.5, "EMISSÃO", dataHora(c.dhEmi), Qt::AlignCenter, 6);
  pt.campo(kX0 + 112, y + 22.5, 14, 7.5, "FOLHA", QString("%1/%2").arg(folha).arg(total), Qt::AlignCenter);
  pt.caixa(kX0 + 126, y, 72, 30);
  simbolo(pt, BARCODE_CODE128, c.chave, QRectF(kX0 + 129, y + 1.5, 66, 11));
  pt.texto(QRectF(kX0 + 127, y + 13.5, 70, 2.5), "CHAVE DE ACESSO", 5, false);
  pt.texto(QRectF(kX0 + 127, y + 16, 70, 3.5), chaveFormatada(c.chave), 7, true, Qt::AlignCenter);
  QString prot = c.nProt.isEmpty() ? QString("EMITIDO EM CONTINGÊNCIA - SEM PROTOCOLO")
                                   : c.nProt + "  " + dataHora(c.dhRecbto);
  pt.texto(QRectF(kX0 + 127, y + 20.5, 70, 2.5), "PROTOCOLO DE AUTORIZAÇÃO DE USO", 5, false);
  pt.texto(QRectF(kX0 + 127, y + 23, 70, 3.5), prot, 7, true, Qt::AlignCenter);
  pt.texto(QRectF(kX0 + 127, y + 26.5, 70, 3), "Consulta em " + QString("portal nacional do CT-e"), 5, false, Qt::AlignCenter);
}

// Draws the body of sheet 1 from top to bottom, with y as the running position. Changing the
// height of a block moves the blocks below it, which have to stay within the 297 mm page.
void pintarPrimeira(Pintor& pt, const Conhecimento& c) {
  double y = 37;
  pt.campo(kX0, y, 40, 7, "TIPO DO CT-e", tipoCTe(c.tpCTe));
  pt.campo(kX0 + 40, y, 50, 7, "TIPO DO SERVIÇO", tipoServico(c.tpServ));
  pt.campo(kX0 + 90, y, 108 - (c.qrCode.isEmpty() ? 0 : 28), 7, "CFOP - NATUREZA DA PRESTAÇÃO", c.cfop + " - " + c.natOp);
  y += 7;
  // A QR code takes 28 mm off the right of the first three rows, whose heights 7 + 7 + 17 make the
  // 31 mm of its box. The expediter row starts right below it and uses the full width again.
  const double wq = c.qrCode.isEmpty() ? 0 : 28;
  pt.campo(kX0, y, (kW - wq) / 2, 7, "INÍCIO DA PRESTAÇÃO", c.iniMun + " - " + c.iniUF);
  pt.campo(kX0 + (kW - wq) / 2, y, (kW - wq) / 2, 7, "TÉRMINO DA PRESTAÇÃO", c.fimMun + " - " + c.fimUF);
  if (!c.qrCode.isEmpty()) {
    pt.caixa(kX0 + kW - wq, 37, wq, 31);
    simbolo(pt, BARCODE_QRCODE, c.qrCode, QRectF(kX0 + kW - wq + 1.5, 39, wq - 3, wq - 3));
  }
  y += 7;
  // Draws one participant in a 17 mm box; missing state, postal code, phone and numbers are left
  // out together with their captions.
  auto parte = [&](double x, double yy, double w, const Parte& p) {
    pt.caixa(x, yy, w, 17);
    pt.texto(QRectF(x + 0.7, yy + 0.3, w - 1.4, 2.6), p.titulo, 5, true);
    pt.texto(QRectF(x + 0.7, yy + 3, w - 1.4, 3.2), p.nome, 7, true);
    pt.texto(QRectF(x + 0.7, yy + 6.3, w - 1.4, 3), p.ender, 6, false);
    pt.texto(QRectF(x + 0.7, yy + 9.3, w - 1.4, 3), p.mun + (p.uf.isEmpty() ? "" : " - " + p.uf) + (p.cep.isEmpty() ? "" : "  CEP " + p.cep), 6, false);
    pt.texto(QRectF(x + 0.7, yy + 12.8, w - 1.4, 3), (p.doc.isEmpty() ? QString() : "CNPJ/CPF " + cnpjCpf(p.doc)) + (p.ie.isEmpty() ? "" : "   IE " + p.ie) + (p.fone.isEmpty() ? "" : "   Fone " + p.fone), 6, false);
  };
  const double wp = (kW - wq) / 2;
  parte(kX0, y, wp, c.rem);
  parte(kX0 + wp, y, wp, c.dest);
  y += 17;
  parte(kX0, y, kW / 2, c.exped);
  parte(kX0 + kW / 2, y, kW / 2, c.receb);
  y += 17;
  parte(kX0, y, kW, c.tomador);
  y += 18;
  pt.titulo(y, "INFORMAÇÕES DA CARGA");
  y += 3.2;
  pt.campo(kX0, y, 90, 7, "PRODUTO PREDOMINANTE", c.proPred);
  pt.campo(kX0 + 90, y, 36, 7, "VALOR TOTAL DA CARGA", valor(c.vCarga), Qt::AlignRight);
  QString qs;
  for (const auto& [tp, qv] : c.quantidades) qs += (qs.isEmpty() ? "" : "   ") + tp + ": " + qv;
  pt.campo(kX0 + 126, y, 72, 7, "QUANTIDADES", qs);
  y += 8;
  pt.titulo(y, "COMPONENTES DO VALOR DA PRESTAÇÃO DO SERVIÇO");
  y += 3.2;
  const int n = std::max<int>(4, static_cast<int>(c.comps.size()));
  // The height follows the number of rows, with a floor of 14 mm: six components take 3 rows, 11.2
  // mm, so 14 is used; eight take 4 rows and 14.6 mm. The two totals at the right split the same
  // height.
  const double hc = std::max(14.0, 3.4 * ((n + 1) / 2) + 1);
  pt.caixa(kX0, y, 130, hc);
  for (int i = 0; i < static_cast<int>(c.comps.size()) && i < 8; ++i) {
    const double cx = kX0 + 1 + (i % 2) * 65, cy = y + 0.5 + (i / 2) * 3.4;
    pt.texto(QRectF(cx, cy, 40, 3.2), c.comps[i].first, 6.5, false);
    pt.texto(QRectF(cx + 40, cy, 22, 3.2), valor(c.comps[i].second), 6.5, false, Qt::AlignRight | Qt::AlignVCenter);
  }
  pt.campo(kX0 + 130, y, 68, hc / 2, "VALOR TOTAL DO SERVIÇO", valor(c.vTPrest), Qt::AlignRight, 8, true);
  pt.campo(kX0 + 130, y + hc / 2, 68, hc / 2, "VALOR A RECEBER", valor(c.vRec), Qt::AlignRight, 8, true);
  y += hc + 1;
  pt.titulo(y, "INFORMAÇÕES RELATIVAS AO IMPOSTO");
  y += 3.2;
  pt.campo(kX0, y, 60, 7, "SITUAÇÃO TRIBUTÁRIA", c.cst.isEmpty() ? QString() : "CST " + c.cst);
  pt.campo(kX0 + 60, y, 36, 7, "BASE DE CÁLCULO", valor(c.vBC), Qt::AlignRight);
  pt.campo(kX0 + 96, y, 30, 7, "ALÍQ. ICMS", valor(c.pICMS), Qt::AlignRight);
  pt.campo(kX0 + 126, y, 36, 7, "VALOR ICMS", valor(c.vICMS), Qt::AlignRight);
  pt.campo(kX0 + 162, y, 36, 7, "% RED. BC", valor(c.pRedBC), Qt::AlignRight);
  y += 8;
  pt.titulo(y, "DOCUMENTOS ORIGINÁRIOS");
  y += 3.2;
  pt.caixa(kX0, y, kW, 3.4 * (kDocsPrimeira / 2) + 1);
  // Fills left to right, then down: i / 2 is the row and i % 2 the column, so index 3 lands in the
  // second row at the right.
  for (int i = 0; i < kDocsPrimeira && i < static_cast<int>(c.documentos.size()); ++i)
    pt.texto(QRectF(kX0 + 1 + (i % 2) * 99, y + 0.5 + (i / 2) * 3.4, 97, 3.2), c.documentos[i], 6.5, false);
  y += 3.4 * (kDocsPrimeira / 2) + 2;
  pt.titulo(y, "OBSERVAÇÕES");
  y += 3.2;
  QString obs = c.xObs;
  for (const auto& [campo, texto] : c.obsCont) obs += (obs.isEmpty() ? "" : "\n") + campo + ": " + texto;
  if (c.documentos.size() > static_cast<size_t>(kDocsPrimeira))
    obs += (obs.isEmpty() ? "" : "\n") + QString("Documentos originários continuam na folha seguinte.");
  pt.caixa(kX0, y, kW, 24);
  pt.paragrafo(QRectF(kX0 + 1, y + 0.5, kW - 2, 23), obs, 6.5);
  y += 25;
  pt.titulo(y, "INFORMAÇÕES ESPECÍFICAS DO MODAL RODOVIÁRIO");
  y += 3.2;
  pt.campo(kX0, y, 60, 7, "RNTRC DA EMPRESA", c.rntrc);
  pt.campo(kX0 + 60, y, 138, 7, "ESTE CONHECIMENTO DE TRANSPORTE ATENDE À LEGISLAÇÃO DE TRANSPORTE RODOVIÁRIO EM VIGOR", "");
  y += 8;
  pt.caixa(kX0, y, kW, 14);
  pt.texto(QRectF(kX0 + 1, y + 0.5, 120, 2.6), "DECLARO QUE RECEBI OS VOLUMES DESTE CONHECIMENTO EM PERFEITO ESTADO", 5.5, false);
  pt.texto(QRectF(kX0 + 1, y + 9, 60, 3), "NOME / RG", 5.5, false);
  pt.texto(QRectF(kX0 + 70, y + 9, 60, 3), "ASSINATURA / CARIMBO", 5.5, false);
  pt.texto(QRectF(kX0 + 140, y + 9, 55, 3), "CHEGADA ____/____/____  SAÍDA ____/____/____", 5.5, false);
  // The three notices have fixed offsets of 0, 4.5 and 9 mm from this point, so any combination
  // prints without overlap and the order of the tests is free.
  y += 15;
  if (c.tpAmb != "1")
    pt.texto(QRectF(kX0, y, kW, 4), "CT-e EMITIDO EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL", 8, true,
             Qt::AlignCenter);
  if (c.cancelado)
    pt.texto(QRectF(kX0, y + 9, kW, 4), "CT-e CANCELADO", 8, true, Qt::AlignCenter);
  if (c.tpEmis == "5" || c.tpEmis == "4")
    pt.texto(QRectF(kX0, y + 4.5, kW, 4),
             c.tpEmis == "5" ? "EMITIDO EM CONTINGÊNCIA FS-DA - IMPRESSO EM FORMULÁRIO DE SEGURANÇA"
                             : "EMITIDO EM CONTINGÊNCIA EPEC - PENDENTE DE AUTORIZAÇÃO", 8, true, Qt::AlignCenter);
}

void pintarSeguinte(Pintor& pt, const Conhecimento& c, int folha) {
  double y = 37;
  pt.titulo(y, "DOCUMENTOS ORIGINÁRIOS (CONTINUAÇÃO)");
  y += 3.2;
  // Index of the sheet's first document, counting from zero. Sheet 2 starts at 10 and sheet 3 at
  // 90; with 95 documents sheet 3 prints indexes 90 to 94.
  const int inicio = kDocsPrimeira + (folha - 2) * kDocsSeguinte;
  const int fim = std::min<int>(static_cast<int>(c.documentos.size()), inicio + kDocsSeguinte);
  // The frame keeps its full height even when the last sheet is partly filled.
  pt.caixa(kX0, y, kW, 3.4 * (kDocsSeguinte / 2) + 1);
  for (int i = inicio; i < fim; ++i)
    pt.texto(QRectF(kX0 + 1 + ((i - inicio) % 2) * 99, y + 0.5 + ((i - inicio) / 2) * 3.4, 97, 3.2),
             c.documentos[i], 6.5, false);
}

}  // namespace

// Paints the documents one after another on the device and returns the number of sheets over all
// of them. The sheet number printed in the header starts again at 1 for each CT-e.
int paintDacte(const std::string& xml, QPagedPaintDevice& device, const DacteOptions& o) {
  exigeAplicacaoGrafica("DACTE");
  // Reading comes before the painter is opened, so a refused document throws without a page having
  // been started.
  const auto ctes = ler(xml);
  QImage logo;
  if (!o.logotipo.empty()) logo.load(QString::fromStdString(o.logotipo));
  QPainter painter;
  iniciarPaginaA4("DACTE", device, painter);
  // Device units per millimetre: a 300 dpi device gives about 11.8.
  Pintor pt(painter, device.logicalDpiX() / 25.4);
  int total = 0;
  for (const auto& c : ctes) {
    const int n = folhas(c);
    for (int f = 1; f <= n; ++f) {
      // The first sheet uses the page already begun above; a new page is requested only from the
      // second sheet on, which avoids a blank page at either end.
      if (total++ > 0) device.newPage();
      cabecalho(pt, c, logo, f, n);
      if (f == 1) pintarPrimeira(pt, c);
      else pintarSeguinte(pt, c, f);
      marcas(pt, c);
    }
  }
  // The output is finished only when the painter ends, so a failure at that point is reported as
  // an error.
  if (!painter.end()) throw FiscalError("DACTE: falha ao concluir a impressão");
  return total;
}

void exportDactePdf(const std::string& xml, const std::string& pdfFile, const DacteOptions& o) {
  gravarPdfDocumento("DACTE", pdfFile, 300, [&](QPagedPaintDevice& pdf) { paintDacte(xml, pdf, o); });
}

void printDacte(const std::string& xml, const std::string& printerName, const DacteOptions& o) {
  imprimirDocumento("DACTE", printerName, [&](QPagedPaintDevice& printer) { paintDacte(xml, printer, o); });
}

}  // namespace fiscal
