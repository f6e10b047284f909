/*
 * Turns NF-e XML into A4 sheets painted on any paged Qt device. The reading half copies the notes
 * of the document into plain text records and refuses the whole batch if one of them may not be
 * printed, so painting starts with checked data. The painting half works note by note: a layout
 * pass wraps the texts and splits items and additional information over sheets, and then a paint
 * pass draws each sheet from that plan. Layout has to run first, and both passes rely on the same
 * millimetre constants, so a height changed in one must change in the other. File export and
 * printing go through one common paint function.
 */
#include "platform/fiscal/Danfe.h"

#include <QFileInfo>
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
#include <cmath>
#include <vector>

#include <zint.h>

#include "platform/fiscal/DocumentoPintura.h"
#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/XmlSupport.h"

namespace fiscal {

namespace {

// ---------------------------------------------------------------------------------
// The note as the DANFE shows it.

struct Item {
  // Values stay as the XML writes them, with a dot for decimals, and are formatted when the table
  // is painted. The cst field is the exception: it already joins origin and tax code.
  QString cProd, xProd, infAdProd, ncm, cst, cfop, uCom, qCom, vUnCom, vProd;
  QString vBC, vICMS, vIPI, pICMS, pIPI;
};

// One instalment of the invoice; dVenc is a bare ISO date, which data() accepts because it needs
// just ten characters.
struct Duplicata {
  QString nDup, dVenc, vDup;
};

// Holds copies of the XML texts and no node pointers, so a note outlives the parsed tree. An empty
// cStatProt means that no protocol was found for the key, and both the refusals and the
// contingency wording depend on that. The volume totals are sums already turned back into text.
struct Nota {
  QString chave, mod, tpAmb, tpEmis, tpNF, nNF, serie, natOp, dhEmi, dhSaiEnt;
  QString emitNome, emitFant, emitEnder, emitBairro, emitMun, emitUF, emitCEP, emitFone;
  QString emitCNPJ, emitIE, emitIEST;
  QString destNome, destDoc, destEnder, destBairro, destCEP, destMun, destUF, destFone, destIE;
  QString vBC, vICMS, vBCST, vST, vII, vICMSUFRemet, vFCPUFDest, vPIS, vProd;
  QString vFrete, vSeg, vDesc, vOutro, vIPI, vICMSUFDest, vTotTrib, vCOFINS, vNF;
  QString modFrete, transpNome, transpDoc, transpIE, transpEnder, transpMun, transpUF;
  QString rntc, placa, placaUF;
  QString qVol, esp, marca, nVol, pesoB, pesoL;
  QString nFat, vOrigFat, vLiqFat;
  std::vector<Duplicata> dups;
  std::vector<Item> itens;
  QString infAdFisco, infCpl;
  QString nProt, dhRecbto, cStatProt;
  QString dhCont, xJust;
};

QString q(const std::string& s) { return QString::fromStdString(s).trimmed(); }
QString t(xmlNode* n, const char* name) { return q(textOf(n, name)); }

// Walks the siblings of n and everything below them, depth first, so results come in document
// order. It goes by element name alone, which finds notes and protocols whatever element wraps
// them. A null node ends the walk at once.
void collect(xmlNode* n, const char* name, std::vector<xmlNode*>& out) {
  for (; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (xmlStrEqual(n->name, BAD_CAST name)) out.push_back(n);
    collect(n->children, name, out);
  }
}

// The Id attribute is the key with the prefix "NFe". xmlGetProp returns a copy that has to be
// freed here, or null when the attribute is missing; the key is then empty and lerNotas refuses it
// by its length.
QString chaveDe(xmlNode* infNFe) {
  xmlChar* id = xmlGetProp(infNFe, BAD_CAST "Id");
  QString s = id ? QString::fromUtf8(reinterpret_cast<char*>(id)) : QString();
  xmlFree(id);
  return s.startsWith(QLatin1String("NFe")) ? s.mid(3) : s;
}

// Street, number and complement with separators just for the parts present: "Rua A", "10" and
// "Sala 2" give "Rua A, 10 - Sala 2".
QString enderecoDe(xmlNode* ender) {
  QString s = t(ender, "xLgr");
  const QString nro = t(ender, "nro"), cpl = t(ender, "xCpl");
  if (!nro.isEmpty()) s += QStringLiteral(", ") + nro;
  if (!cpl.isEmpty()) s += QStringLiteral(" - ") + cpl;
  return s;
}

// The first identification found wins, in the order CNPJ, CPF, foreign document; the result is
// empty when there is none.
QString docDe(xmlNode* n) {
  QString d = t(n, "CNPJ");
  if (d.isEmpty()) d = t(n, "CPF");
  if (d.isEmpty()) d = t(n, "idEstrangeiro");
  return d;
}

// These two status groups are the ones lerNotas lets through. A denied note still prints, but with
// its own protocol caption and, outside the test environment, a watermark.
bool autorizada(const QString& cStat) { return cStat == "100" || cStat == "150"; }
bool denegada(const QString& cStat) {
  return cStat == "110" || cStat == "301" || cStat == "302" || cStat == "303";
}

// Copies one infNFe into a Nota without judging it; the refusals wait in lerNotas. It takes the
// protocols of the whole document because a protocol stands outside the note and is matched by
// key.
Nota lerNota(xmlNode* inf, const std::vector<xmlNode*>& protocolos) {
  Nota n;
  n.chave = chaveDe(inf);
  xmlNode* ide = childElement(inf, "ide");
  n.mod = t(ide, "mod");
  n.tpAmb = t(ide, "tpAmb");
  n.tpEmis = t(ide, "tpEmis");
  n.tpNF = t(ide, "tpNF");
  n.nNF = t(ide, "nNF");
  n.serie = t(ide, "serie");
  n.natOp = t(ide, "natOp");
  n.dhEmi = t(ide, "dhEmi");
  n.dhSaiEnt = t(ide, "dhSaiEnt");
  n.dhCont = t(ide, "dhCont");
  n.xJust = t(ide, "xJust");

  xmlNode* emi = childElement(inf, "emit");
  xmlNode* ee = childElement(emi, "enderEmit");
  n.emitNome = t(emi, "xNome");
  n.emitFant = t(emi, "xFant");
  n.emitEnder = enderecoDe(ee);
  n.emitBairro = t(ee, "xBairro");
  n.emitMun = t(ee, "xMun");
  n.emitUF = t(ee, "UF");
  n.emitCEP = t(ee, "CEP");
  n.emitFone = t(ee, "fone");
  n.emitCNPJ = docDe(emi);
  n.emitIE = q(elementText(childElement(emi, "IE")));
  n.emitIEST = q(elementText(childElement(emi, "IEST")));

  // A note without recipient leaves these fields empty and the recipient block is still drawn, so
  // the sheet geometry does not change.
  if (xmlNode* dest = childElement(inf, "dest")) {
    xmlNode* ed = childElement(dest, "enderDest");
    n.destNome = t(dest, "xNome");
    n.destDoc = docDe(dest);
    n.destEnder = enderecoDe(ed);
    n.destBairro = t(ed, "xBairro");
    n.destCEP = t(ed, "CEP");
    n.destMun = t(ed, "xMun");
    n.destUF = t(ed, "UF");
    n.destFone = t(ed, "fone");
    n.destIE = q(elementText(childElement(dest, "IE")));
  }

  // Walks the direct children in order, so items keep the sequence of the XML. The layout later
  // addresses them by that index.
  for (xmlNode* det = inf->children; det; det = det->next) {
    if (det->type != XML_ELEMENT_NODE || !xmlStrEqual(det->name, BAD_CAST "det")) continue;
    Item it;
    xmlNode* prod = childElement(det, "prod");
    it.cProd = t(prod, "cProd");
    it.xProd = t(prod, "xProd");
    it.ncm = t(prod, "NCM");
    it.cfop = t(prod, "CFOP");
    it.uCom = t(prod, "uCom");
    it.qCom = t(prod, "qCom");
    it.vUnCom = t(prod, "vUnCom");
    it.vProd = t(prod, "vProd");
    it.infAdProd = q(elementText(childElement(det, "infAdProd")));
    xmlNode* imposto = childElement(det, "imposto");
    if (xmlNode* icms = childElement(imposto, "ICMS")) {
      // Issuers under the simplified regime carry CSOSN in place of CST. The origin digit goes in
      // front: origin 0 with CST 00 prints "000", and origin 0 with CSOSN 102 prints "0102".
      QString cst = t(icms, "CST");
      if (cst.isEmpty()) cst = t(icms, "CSOSN");
      it.cst = t(icms, "orig") + cst;
      it.vBC = t(icms, "vBC");
      it.pICMS = t(icms, "pICMS");
      it.vICMS = t(icms, "vICMS");
    }
    // IPITrib exists when the item is taxed by IPI; for other items rate and value stay empty.
    if (xmlNode* ipi = childElement(childElement(imposto, "IPI"), "IPITrib")) {
      it.pIPI = t(ipi, "pIPI");
      it.vIPI = t(ipi, "vIPI");
    }
    n.itens.push_back(std::move(it));
  }

  xmlNode* tot = childElement(childElement(inf, "total"), "ICMSTot");
  n.vBC = t(tot, "vBC");
  n.vICMS = t(tot, "vICMS");
  n.vBCST = t(tot, "vBCST");
  n.vST = t(tot, "vST");
  n.vII = t(tot, "vII");
  n.vICMSUFRemet = t(tot, "vICMSUFRemet");
  n.vFCPUFDest = t(tot, "vFCPUFDest");
  n.vICMSUFDest = t(tot, "vICMSUFDest");
  n.vPIS = t(tot, "vPIS");
  n.vProd = t(tot, "vProd");
  n.vFrete = t(tot, "vFrete");
  n.vSeg = t(tot, "vSeg");
  n.vDesc = t(tot, "vDesc");
  n.vOutro = t(tot, "vOutro");
  n.vIPI = t(tot, "vIPI");
  n.vTotTrib = t(tot, "vTotTrib");
  n.vCOFINS = t(tot, "vCOFINS");
  n.vNF = t(tot, "vNF");

  xmlNode* transp = childElement(inf, "transp");
  n.modFrete = t(transp, "modFrete");
  if (xmlNode* tr = childElement(transp, "transporta")) {
    n.transpNome = t(tr, "xNome");
    n.transpDoc = docDe(tr);
    n.transpIE = t(tr, "IE");
    n.transpEnder = t(tr, "xEnder");
    n.transpMun = t(tr, "xMun");
    n.transpUF = t(tr, "UF");
  }
  if (xmlNode* v = childElement(transp, "veicTransp")) {
    n.placa = t(v, "placa");
    n.placaUF = t(v, "UF");
    n.rntc = t(v, "RNTC");
  }
  // Several volume groups: quantities and weights add up; the first names the kind.
  double qVol = 0, pesoB = 0, pesoL = 0;
  // Tells a note without volume groups from one whose sums are zero: the first leaves the three
  // texts empty, the second gets figures.
  bool temVol = false;
  for (xmlNode* v = transp ? transp->children : nullptr; v; v = v->next) {
    if (v->type != XML_ELEMENT_NODE || !xmlStrEqual(v->name, BAD_CAST "vol")) continue;
    if (!temVol) {
      n.esp = t(v, "esp");
      n.marca = t(v, "marca");
      n.nVol = t(v, "nVol");
    }
    temVol = true;
    qVol += t(v, "qVol").toDouble();
    pesoB += t(v, "pesoB").toDouble();
    pesoL += t(v, "pesoL").toDouble();
  }
  if (temVol) {
    n.qVol = QString::number(qVol, 'f', 0);
    n.pesoB = QString::number(pesoB, 'f', 3);
    n.pesoL = QString::number(pesoL, 'f', 3);
  }

  if (xmlNode* cobr = childElement(inf, "cobr")) {
    xmlNode* fat = childElement(cobr, "fat");
    n.nFat = t(fat, "nFat");
    n.vOrigFat = t(fat, "vOrig");
    n.vLiqFat = t(fat, "vLiq");
    for (xmlNode* d = cobr->children; d; d = d->next) {
      if (d->type != XML_ELEMENT_NODE || !xmlStrEqual(d->name, BAD_CAST "dup")) continue;
      n.dups.push_back({t(d, "nDup"), t(d, "dVenc"), t(d, "vDup")});
    }
  }

  xmlNode* infAdic = childElement(inf, "infAdic");
  n.infAdFisco = q(elementText(childElement(infAdic, "infAdFisco")));
  n.infCpl = q(elementText(childElement(infAdic, "infCpl")));

  // The protocol that names this key; one naming no key of the batch is refused below.
  for (xmlNode* prot : protocolos) {
    // The loop does not stop at a match, so when two protocols name this key the later one in the
    // document supplies the number, date and status.
    if (t(prot, "chNFe") != n.chave) continue;
    n.nProt = t(prot, "nProt");
    n.dhRecbto = t(prot, "dhRecbto");
    n.cStatProt = t(prot, "cStat");
  }
  return n;
}

// Accepts several notes and protocols in one document and works as all or nothing: the first
// refusal throws and no note is returned.
std::vector<Nota> lerNotas(const std::string& xml) {
  ensureXmlRuntime();
  // The node lists below point into this tree, so doc must stay alive until the last of them has
  // been read.
  XmlDoc doc = parseXml(xml, "XML da NF-e");
  xmlNode* root = xmlDocGetRootElement(doc.get());
  std::vector<xmlNode*> infs, prots;
  collect(root, "infNFe", infs);
  collect(root, "protNFe", prots);
  if (infs.empty()) throw FiscalError("DANFE: o XML informado não contém nenhuma NF-e (infNFe)");

  std::vector<Nota> notas;
  for (xmlNode* inf : infs) notas.push_back(lerNota(inf, prots));
  // Runs after every note has been read, because a protocol may belong to any note of the
  // document, not just the one nearest to it.
  for (xmlNode* prot : prots) {
    const QString ch = t(prot, "chNFe");
    const bool conhecida = std::any_of(notas.begin(), notas.end(),
                                       [&](const Nota& n) { return n.chave == ch; });
    if (!conhecida)
      throw FiscalError("DANFE: o protocolo " + t(prot, "nProt").toStdString() +
                        " é da chave " + ch.toStdString() + ", que não está no XML informado");
  }
  for (const Nota& n : notas) {
    const std::string chave = n.chave.toStdString();
    // The length is checked before the model, since the next test falls back on positions 20 and
    // 21 of the key when the note states no model. Those follow 2 digits of state, 4 of year and
    // month and 14 of CNPJ.
    if (n.chave.size() != 44)
      throw FiscalError("DANFE: chave de acesso inválida no XML (" + chave + ")");
    // The consumer note (model 65) has a print of its own, never this A4 one.
    if (n.mod == "65" || (n.mod.isEmpty() && n.chave.mid(20, 2) == "65"))
      throw FiscalError("DANFE: a nota " + chave +
                        " é uma NFC-e (modelo 65) e não se imprime no DANFE da NF-e; use a "
                        "impressão do DANFE NFC-e");
    // An empty status is not refused here; it means no protocol, and the next two tests decide by
    // emission type whether the note may do without one.
    if (!n.cStatProt.isEmpty() && !autorizada(n.cStatProt) && !denegada(n.cStatProt))
      throw FiscalError("DANFE: a NF-e " + chave + " não foi autorizada (situação " +
                        n.cStatProt.toStdString() + ")");
    // The national contingency authorities (SVC-AN 6, SVC-RS 7) authorise online like the
    // state's own: such a note travels only with its protocol.
    if (n.cStatProt.isEmpty() && (n.tpEmis == "6" || n.tpEmis == "7"))
      throw FiscalError("DANFE: a NF-e " + chave + " foi emitida em contingência " +
                        (n.tpEmis == "6" ? "SVC-AN" : "SVC-RS") + " (tpEmis " +
                        n.tpEmis.toStdString() +
                        ") e não tem protocolo de autorização: na SVC a nota só circula "
                        "autorizada; consulte a nota e imprima o XML com o protocolo");
    // A missing emission type counts as normal emission. What passes without a protocol from here
    // on is a contingency note, for instance tpEmis 2, and informacoes() relies on that when it
    // writes the contingency text.
    if (n.cStatProt.isEmpty() && (n.tpEmis.isEmpty() || n.tpEmis == "1"))
      throw FiscalError("DANFE: a NF-e " + chave +
                        " não tem protocolo de autorização e não foi emitida em contingência");
  }
  return notas;
}

// ---------------------------------------------------------------------------------
// Formats.

// Quantities and unit prices keep the decimals they carry (2 at least, 10 at most).
QString decimal(const QString& v) {
  // An absent value stays blank in its cell instead of turning into zero.
  if (v.isEmpty()) return {};
  int casas = 2;
  const int ponto = v.indexOf('.');
  if (ponto >= 0) {
    QString frac = v.mid(ponto + 1);
    while (frac.endsWith('0')) frac.chop(1);
    // Trailing zeros are gone by now: "1.2500000000" leaves "25" and prints 2 places, "0.12345000"
    // leaves 5 places, and "3.0000" leaves nothing and is raised to 2.
    casas = std::clamp(static_cast<int>(frac.size()), 2, 10);
  }
  return valorBrasil(v, casas);
}

QString percentual(const QString& v) { return v.isEmpty() ? QString() : decimal(v); }

// Formats just the full eight characters, "01310100" as "01310-100"; any other length prints as it
// came.
QString cep(const QString& c) { return c.size() == 8 ? mascara(c, "#####-###") : c; }

// Ten characters are area code plus eight digits and eleven are area code plus nine, so
// "1100001111" becomes "(11) 0000-1111". Other lengths, such as a number with country code, are
// left untouched.
QString fone(const QString& f) {
  if (f.size() == 10) return mascara(f, "(##) ####-####");
  if (f.size() == 11) return mascara(f, "(##) #####-####");
  return f;
}

// "2024-03-05T14:07:09-03:00": the note's own local date and time, as written.
QString data(const QString& iso) {
  // Ten characters are enough, so both full timestamps and bare due dates work; anything shorter,
  // the empty text included, gives an empty result.
  if (iso.size() < 10) return {};
  return iso.mid(8, 2) + '/' + iso.mid(5, 2) + '/' + iso.left(4);
}
// Cuts positions 11 to 18, "14:07:09" in the example above, and drops the zone. A bare date has no
// time and gives an empty text.
QString hora(const QString& iso) { return iso.size() >= 19 ? iso.mid(11, 8) : QString(); }

// Pads to nine digits and groups by three: "1234" becomes "000001234" and then "000.001.234". A
// longer number is not cut; its extra digits stay in the last group.
QString numeroNota(const QString& nNF) {
  const QString d = nNF.rightJustified(9, '0');
  return d.left(3) + '.' + d.mid(3, 3) + '.' + d.mid(6);
}

// The position in the list is the code itself, so the empty entries for 5 to 8 keep 9 in its
// place. A code without a name, or text that is no number, is printed as given.
QString modalidadeFrete(const QString& m) {
  static const QStringList nomes = {"0-Rem. (CIF)",      "1-Dest. (FOB)",      "2-Terceiros",
                                    "3-Próprio/Rem.",    "4-Próprio/Dest.",    "", "", "", "",
                                    "9-Sem Transporte"};
  bool ok = false;
  const int i = m.toInt(&ok);
  return ok && i >= 0 && i < nomes.size() && !nomes[i].isEmpty() ? nomes[i] : m;
}

// ---------------------------------------------------------------------------------
// Painting. Geometry in millimetres on A4 portrait; fonts in points.

constexpr double kLargura = 210, kAltura = 297, kMargem = 5;
// The usable area: 200 mm wide starting at x 5, with its bottom edge at 292.
constexpr double kX0 = kMargem, kW = kLargura - 2 * kMargem, kFundo = kAltura - kMargem;
// The 20 mm of the stub are 17 of boxes plus room for the cut line; the 46 mm of the header are 32
// of boxes plus two rows of kLinha. canhoto() and cabecalho() draw to these sums.
constexpr double kCanhoto = 20, kCabecalho = 46, kTitulo = 3.5, kLinha = 7;
// kLinhaItem and kLinhaInfo are the pitches of one text line in the item table and in the
// additional information. The layout counts with them and the painting steps by them, so neither
// can be changed for one side alone.
constexpr double kCabTabela = 6, kLinhaItem = 2.7, kAdicionais = 30, kLinhaInfo = 2.8;

struct Coluna {
  const char* titulo;
  double largura;
  Qt::Alignment alinhamento;
};

// The widths add up to 200 mm, the full kW, so widening one column means narrowing another. The
// order is also fixed: tabela() fills its values by position, and paginar() wraps the texts of
// columns 0 and 1.
const std::vector<Coluna>& colunas() {
  static const std::vector<Coluna> c = {
      {"CÓDIGO PRODUTO", 16, Qt::AlignLeft},  {"DESCRIÇÃO DO PRODUTO / SERVIÇO", 52, Qt::AlignLeft},
      {"NCM/SH", 12, Qt::AlignHCenter},       {"O/CST", 8, Qt::AlignHCenter},
      {"CFOP", 8, Qt::AlignHCenter},          {"UN", 8, Qt::AlignHCenter},
      {"QUANT.", 14, Qt::AlignRight},         {"VALOR UNIT.", 14, Qt::AlignRight},
      {"VALOR TOTAL", 15, Qt::AlignRight},    {"B.CÁLC. ICMS", 14, Qt::AlignRight},
      {"VALOR ICMS", 12, Qt::AlignRight},     {"VALOR IPI", 11, Qt::AlignRight},
      {"ALÍQ. ICMS", 8, Qt::AlignRight},      {"ALÍQ. IPI", 8, Qt::AlignRight}};
  return c;
}

// One item as lines of its code and description columns.
struct LinhasItem {
  QStringList codigo, descricao;
  // Never less than one line, since the figures of the item need a row even when code and
  // description are both empty.
  int linhas() const { return std::max<int>(1, std::max(codigo.size(), descricao.size())); }
  // Three lines take 3 * 2.7 + 0.8 = 8.9 mm. The extra 0.8 is the gap in which tabela() draws the
  // dotted separator.
  double altura() const { return linhas() * kLinhaItem + 0.8; }
};

// The plan for one sheet: a start and a count into the items, and another pair into the wrapped
// lines of information. A count of zero means that the sheet carries none of that kind.
struct Folha {
  int primeiroItem = 0, itens = 0;
  int primeiraInfo = 0, infos = 0;  // lines of additional information continued here
};

// Adds word wrap and labelled boxes to the common painter. Callers pass millimetres and points;
// the conversion to device units happens in here and in the base class.
class Pintor : public PintorDocumento {
 public:
  using PintorDocumento::PintorDocumento;

  // Word wrap of `texto` in `largura` mm; words wider than the column are cut.
  QStringList quebrar(const QString& texto, const QFont& f, double largura) const {
    // Measured for the device being painted, so the breaks match what is drawn on it; line lists
    // from one device should not be reused on another.
    QFontMetricsF fm(f, p_.device());
    const double w = largura * k_;
    QStringList linhas;
    // A line break in the text always starts a new line, but empty paragraphs and repeated spaces
    // leave nothing behind.
    for (const QString& paragrafo : texto.split('\n')) {
      QString atual;
      for (QString palavra : paragrafo.split(' ', Qt::SkipEmptyParts)) {
        // A word wider than the column is cut piece by piece. The line in progress is stored first
        // to keep the order, and each round removes at least one character, so the loop ends even
        // in a column narrower than a letter.
        while (fm.horizontalAdvance(palavra) > w && palavra.size() > 1) {
          if (!atual.isEmpty()) {
            linhas << atual;
            atual.clear();
          }
          int n = palavra.size() - 1;
          while (n > 1 && fm.horizontalAdvance(palavra.left(n)) > w) --n;
          linhas << palavra.left(n);
          palavra = palavra.mid(n);
        }
        const QString tentativa = atual.isEmpty() ? palavra : atual + ' ' + palavra;
        // The second condition accepts a single character that is too wide by itself; without it
        // an empty line would be stored in front of it.
        if (fm.horizontalAdvance(tentativa) <= w || atual.isEmpty()) {
          atual = tentativa;
        } else {
          linhas << atual;
          atual = palavra;
        }
      }
      if (!atual.isEmpty()) linhas << atual;
    }
    return linhas;
  }

  // Wrapped text filling a box; the font shrinks (down to 4 pt) until it fits.
  void paragrafo(const QRectF& mm, const QString& s, double pt) {
    // Qualified because this three-argument version hides the base method of the same name.
    PintorDocumento::paragrafo(mm, s, pt, Qt::AlignVCenter);
  }

  // A labelled field: small caption at the top, value below.
  void campo(double x, double y, double w, double h, const QString& rotulo, const QString& v,
             Qt::Alignment a = Qt::AlignLeft, double pt = 7.5, bool negrito = false) {
    // The caption uses the top 2.5 mm and the value gets the rest, 4.3 mm in a row of kLinha, so h
    // must be clearly more than 2.7. An empty value leaves a captioned box to be filled in by
    // hand, as on the stub.
    caixa(x, y, w, h);
    texto(QRectF(x + 0.7, y + 0.2, w - 1.4, 2.4), rotulo, 5, false, Qt::AlignLeft | Qt::AlignTop);
    texto(QRectF(x + 0.7, y + 2.5, w - 1.4, h - 2.7), v, pt, negrito, a | Qt::AlignVCenter);
  }

  // Aligned to the bottom so that the heading sits on the box below it; callers then move y down
  // by kTitulo.
  void titulo(double y, const QString& s) {
    texto(QRectF(kX0, y, kW, kTitulo), s, 6, true, Qt::AlignLeft | Qt::AlignBottom);
  }

  void multilinha(double x, double y, double w, const QStringList& linhas, double pt,
                  double passo, Qt::Alignment a = Qt::AlignLeft) {
    // Draws lines that are already wrapped and does not measure again. Line i lands at y + i *
    // passo, so passo and the font size must be those the lines were laid out with.
    p_.setFont(fonteDocumento(pt));
    p_.setPen(Qt::black);
    for (int i = 0; i < linhas.size(); ++i)
      p_.drawText(r(x, y + i * passo, w, passo), a | Qt::AlignVCenter | Qt::TextSingleLine,
                  linhas[i]);
  }

};

// Code 128 of the key from zint (all digits: zint encodes them in set C).
void codigoBarras(Pintor& pt, const QString& chave, const QRectF& mm) {
  const SimboloZint sym("DANFE", BARCODE_CODE128, chave.toLatin1(), "código de barras recusado");
  sym.pintarBarras(pt, mm);
}

// Lays out and paints one note. It keeps references to painter, note and logo, which must outlive
// it. Call paginar() once, before folhas() and pintar(), since it appends to the line lists that
// the other two depend on.
class Danfe {
 public:
  Danfe(Pintor& p, const Nota& n, const QImage& logo) : p_(p), n_(n), logo_(logo) {}

  // Lays the note out over its sheets.
  void paginar() {
    // The 6 pt size and the column width less 1 mm are repeated in tabela(); if they differed
    // there, lines wrapped here would no longer fit their column.
    const QFont fItem = fonteDocumento(6);
    for (const Item& it : n_.itens) {
      LinhasItem l;
      l.codigo = p_.quebrar(it.cProd, fItem, colunas()[0].largura - 1);
      l.descricao = p_.quebrar(it.xProd, fItem, colunas()[1].largura - 1);
      if (!it.infAdProd.isEmpty())
        l.descricao += p_.quebrar(it.infAdProd, fItem, colunas()[1].largura - 1);
      linhas_.push_back(l);
    }
    info_ = p_.quebrar(informacoes(), fonteDocumento(6), larguraInfo() - 1.4);

    folhas_.clear();
    Folha primeira;
    // Without an invoice block the items start at 137.5 and end at 262, which leaves 114.6 mm
    // after heading, captions and gap. Items of one line take 3.5 mm, so 32 fit; one invoice row
    // costs 11.5 mm and brings that down to 29.
    double livre = fimItensPrimeira() - inicioItensPrimeira() - kTitulo - kCabTabela - 0.4;
    size_t i = 0;
    while (i < linhas_.size() && linhas_[i].altura() <= livre) {
      livre -= linhas_[i++].altura();
      ++primeira.itens;
    }
    // The box on the first sheet has a fixed height of 30 mm and takes 8 lines, whatever room the
    // items leave.
    primeira.infos = linhasInfo(0, capacidadeInfo(kAdicionais));
    folhas_.push_back(primeira);
    int info = primeira.infos;
    // Continues until items and information are both used up. Each round places at least one item
    // or one line, which is what makes it end. A first item too tall for the first sheet also
    // arrives here, with that sheet holding none.
    while (i < linhas_.size() || info < info_.size()) {
      Folha f;
      f.primeiroItem = static_cast<int>(i);
      f.primeiraInfo = info;
      // Later sheets have no stub and none of the fiscal blocks, so 292 - 51 = 241 mm remain under
      // the header.
      livre = kFundo - (kMargem + kCabecalho);
      if (i < linhas_.size()) {
        livre -= kTitulo + kCabTabela;
        // At least one item per sheet, however tall, so that the layout always ends.
        do {
          livre -= linhas_[i++].altura();
          ++f.itens;
        } while (i < linhas_.size() && linhas_[i].altura() <= livre);
      }
      // Information continues only after the last item has been placed, in the space left under
      // the table.
      if (i >= linhas_.size() && info < info_.size()) {
        const int cabem = capacidadeInfo(livre);
        // With room for fewer than two lines the information waits for the next sheet. A sheet
        // without items takes it regardless, or the loop would add empty sheets for ever.
        if (cabem > 1 || f.itens == 0) {
          f.infos = linhasInfo(info, cabem);
          info += f.infos;
        }
      }
      folhas_.push_back(f);
    }
  }

  int folhas() const { return static_cast<int>(folhas_.size()); }

  // Follows the plan made by paginar() from top to bottom, each block handing on the y where the
  // next begins. novaPagina is false for the very first sheet of the job, because the device
  // already has a page open when painting starts.
  void pintar(int folha, QPagedPaintDevice& dev, bool novaPagina) {
    if (novaPagina) dev.newPage();
    const Folha& f = folhas_[folha];
    double y = kMargem;
    if (folha == 0) {
      canhoto(y);
      y += kCanhoto;
    }
    cabecalho(y, folha);
    y += kCabecalho;
    double fimTabela = kFundo;
    if (folha == 0) {
      y = destinatario(y);
      y = fatura(y);
      y = impostos(y);
      y = transporte(y);
      // On the first sheet the information box is anchored to the foot and the item frame is
      // stretched down to meet it, however few items there are.
      fimTabela = fimItensPrimeira();
      adicionais(fimTabela, kAdicionais, f, false);
    }
    // The first sheet draws its table even without items, so the frame is always there; on later
    // sheets -1 lets the table end with its last row.
    if (f.itens > 0 || folha == 0) {
      const double fim = tabela(y, f, folha == 0 ? fimTabela : -1);
      y = fim;
    }
    if (folha > 0 && f.infos > 0) {
      // The reverse of capacidadeInfo(): the box grows exactly with the lines it received, 10
      // lines giving 3.5 + 3.2 + 28 = 34.7 mm.
      const double altura = kTitulo + 3.2 + f.infos * kLinhaInfo;
      adicionais(y, altura, f, true);
    }
    // Painted last, over the finished sheet. The test environment takes precedence, so a denied
    // test note shows the "SEM VALOR FISCAL" mark.
    if (n_.tpAmb == "2") marcaDagua(QStringLiteral("SEM VALOR FISCAL"));
    else if (denegada(n_.cStatProt)) marcaDagua(QStringLiteral("NF-e DENEGADA"));
  }

 private:
  double larguraInfo() const { return 140; }
  // Takes off the heading and 3.2 mm for caption and padding, then counts whole lines: 30 mm give
  // 23.3 / 2.8, so 8. Heights too small for the heading give 0 instead of a negative count.
  int capacidadeInfo(double altura) const {
    return std::max(0, static_cast<int>((altura - kTitulo - 3.2) / kLinhaInfo));
  }
  // Lines of additional information from `desde` that a box of `cabem` lines takes;
  // the last line gives way to the "continues" notice when more remain.
  int linhasInfo(int desde, int cabem) const {
    const int resta = static_cast<int>(info_.size()) - desde;
    if (resta <= cabem) return resta;
    // At least one line even when there is room for none, so that the caller always advances.
    return std::max(1, cabem - 1);
  }
  // Adds up beforehand the heights that destinatario(), fatura(), impostos() and transporte() will
  // use. It gives 137.5 mm without invoice and 149 with one row of it. A row added to one of those
  // blocks must be added here too, or the items will run into the information box.
  double inicioItensPrimeira() const {
    double y = kMargem + kCanhoto + kCabecalho + kTitulo + 3 * kLinha;
    if (temFatura()) y += kTitulo + linhasFatura() * 8.0;
    return y + kTitulo + 2 * kLinha + kTitulo + 3 * kLinha;
  }
  double fimItensPrimeira() const { return kFundo - kAdicionais; }
  bool temFatura() const { return !n_.dups.empty() || !n_.nFat.isEmpty(); }
  // Eight instalments per row, rounded up: 8 need (8 + 7) / 8 = 1 row and 9 need 2. An invoice
  // without instalments takes one row for its summary.
  int linhasFatura() const {
    return n_.dups.empty() ? 1 : (static_cast<int>(n_.dups.size()) + 7) / 8;
  }

  QString informacoes() const {
    QStringList partes;
    if (n_.tpAmb == "2")
      partes << QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL.");
    // Every note without a status got past lerNotas as a contingency issue. The three values go
    // into one arg() call, which replaces them in a single pass, so a "%1" typed in the
    // justification is printed and not substituted.
    if (n_.cStatProt.isEmpty())
      partes << QStringLiteral("DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS "
                               "TÉCNICOS. ENTRADA EM CONTINGÊNCIA: %1 %2. JUSTIFICATIVA: %3")
                    .arg(data(n_.dhCont), hora(n_.dhCont), n_.xJust);
    if (!n_.infAdFisco.isEmpty()) partes << n_.infAdFisco;
    if (!n_.infCpl.isEmpty()) partes << n_.infCpl;
    // Joined by line breaks, so quebrar() starts each part on a new line.
    return partes.join('\n');
  }

  // The receipt stub, on the first sheet only: boxes down to 17 mm, then the dashed cut line at
  // 18.5, inside the 20 mm of kCanhoto.
  void canhoto(double y) {
    const double wNum = 40, w = kW - wNum;
    p_.caixa(kX0, y, w, 8);
    p_.paragrafo(QRectF(kX0 + 0.7, y + 0.3, w - 1.4, 7.4),
             QStringLiteral("RECEBEMOS DE %1 OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA NOTA FISCAL "
                            "ELETRÔNICA INDICADA AO LADO. EMISSÃO: %2 VALOR TOTAL: R$ %3 "
                            "DESTINATÁRIO: %4")
                 .arg(n_.emitNome, data(n_.dhEmi), valorBrasil(n_.vNF), n_.destNome),
             6);
    p_.campo(kX0, y + 8, 40, 9, QStringLiteral("DATA DE RECEBIMENTO"), {});
    p_.campo(kX0 + 40, y + 8, w - 40, 9, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"),
             {});
    p_.caixa(kX0 + w, y, wNum, 17);
    p_.texto(QRectF(kX0 + w, y + 1, wNum, 5), QStringLiteral("NF-e"), 10, true, Qt::AlignCenter);
    p_.texto(QRectF(kX0 + w, y + 6, wNum, 5), QStringLiteral("Nº ") + numeroNota(n_.nNF), 9,
             true, Qt::AlignCenter);
    p_.texto(QRectF(kX0 + w, y + 11, wNum, 5),
             QStringLiteral("SÉRIE ") + n_.serie.rightJustified(3, '0'), 9, true, Qt::AlignCenter);
    // Pen widths are in device units, so the 0.2 mm are scaled by k(); a fixed number would look
    // different at each resolution.
    QPen tracejado(Qt::black, 0.2 * p_.k(), Qt::DashLine);
    p_.p().setPen(tracejado);
    p_.p().drawLine(p_.r(kX0, y + 18.5, 0, 0).topLeft(), p_.r(kX0 + kW, y + 18.5, 0, 0).topLeft());
  }

  // Repeated on every sheet with just the sheet number changing. Boxes of 32 mm and two rows of 7
  // must add up to kCabecalho, from which the layout works out where the items begin.
  void cabecalho(double y, int folha) {
    const double wEmit = 80, wDanfe = 34, wChave = kW - wEmit - wDanfe, h = 32;
    // Issuer.
    p_.caixa(kX0, y, wEmit, h);
    double xt = kX0 + 1, wt = wEmit - 2;
    // The logo is fitted into a 28 mm square without distortion and centred: a 400 x 200 image
    // becomes 28 x 14 mm, 7 mm below the top of the square. The issuer text then narrows from 78
    // to 48 mm; a null image leaves it the full width.
    if (!logo_.isNull()) {
      const double lado = h - 4;
      QSizeF s = QSizeF(logo_.size()).scaled(QSizeF(lado, lado), Qt::KeepAspectRatio);
      p_.p().drawImage(p_.r(kX0 + 1.5 + (lado - s.width()) / 2, y + 2 + (lado - s.height()) / 2,
                            s.width(), s.height()),
                       logo_);
      xt = kX0 + lado + 3;
      wt = wEmit - lado - 4;
    }
    p_.texto(QRectF(xt, y + 1, wt, 3), QStringLiteral("IDENTIFICAÇÃO DO EMITENTE"), 5, false,
             Qt::AlignHCenter | Qt::AlignTop);
    // The name takes two lines at most: a long one is set smaller rather than cut.
    double ptNome = 9;
    QStringList nome = p_.quebrar(n_.emitNome, fonteDocumento(ptNome, true), wt);
    // Wraps again at every half point from 9 down to 6, because a smaller font also moves the
    // breaks.
    while (nome.size() > 2 && ptNome > 6)
      nome = p_.quebrar(n_.emitNome, fonteDocumento(ptNome -= 0.5, true), wt);
    // If 6 pt is still not enough, everything after the first line is joined into the second,
    // keeping the name within the two lines reserved for it.
    if (nome.size() > 2) nome = QStringList{nome[0], nome.mid(1).join(' ')};
    for (int i = 0; i < nome.size(); ++i)
      p_.texto(QRectF(xt, y + 5 + i * 4, wt, 4), nome[i], ptNome, true,
               Qt::AlignHCenter | Qt::AlignVCenter);
    // The address follows the name closely: it starts 10 mm below the top of the box after one
    // line and 14 after two.
    const double yEnd = y + 5 + std::min<int>(2, nome.size()) * 4 + 1;
    const QStringList end = {n_.emitEnder, n_.emitBairro + " - " + cep(n_.emitCEP),
                             n_.emitMun + " - " + n_.emitUF,
                             n_.emitFone.isEmpty() ? QString() : "Fone: " + fone(n_.emitFone)};
    for (int i = 0; i < end.size(); ++i)
      p_.texto(QRectF(xt, yEnd + i * 3.3, wt, 3.3), end[i], 7, false, Qt::AlignHCenter | Qt::AlignVCenter);

    // DANFE box.
    const double xd = kX0 + wEmit;
    p_.caixa(xd, y, wDanfe, h);
    p_.texto(QRectF(xd, y + 0.8, wDanfe, 5), QStringLiteral("DANFE"), 12, true, Qt::AlignCenter);
    p_.texto(QRectF(xd + 1, y + 5.5, wDanfe - 2, 2.6), QStringLiteral("DOCUMENTO AUXILIAR DA"), 5.5,
             false, Qt::AlignCenter);
    p_.texto(QRectF(xd + 1, y + 8, wDanfe - 2, 2.6), QStringLiteral("NOTA FISCAL ELETRÔNICA"), 5.5,
             false, Qt::AlignCenter);
    p_.texto(QRectF(xd + 2, y + 11.5, 20, 3), QStringLiteral("0 - ENTRADA"), 6, false);
    p_.texto(QRectF(xd + 2, y + 14.5, 20, 3), QStringLiteral("1 - SAÍDA"), 6, false);
    p_.caixa(xd + wDanfe - 9, y + 11.5, 6, 6);
    p_.texto(QRectF(xd + wDanfe - 9, y + 11.5, 6, 6), n_.tpNF, 10, true, Qt::AlignCenter);
    p_.texto(QRectF(xd + 1, y + 19, wDanfe - 2, 4), QStringLiteral("Nº ") + numeroNota(n_.nNF), 8.5,
             true, Qt::AlignCenter);
    p_.texto(QRectF(xd + 1, y + 23, wDanfe - 2, 4),
             QStringLiteral("SÉRIE ") + n_.serie.rightJustified(3, '0'), 8.5, true, Qt::AlignCenter);
    p_.texto(QRectF(xd + 1, y + 27, wDanfe - 2, 4),
             QStringLiteral("FOLHA %1/%2").arg(folha + 1).arg(folhas()), 7.5, true, Qt::AlignCenter);

    // Bar code and key.
    const double xc = xd + wDanfe;
    p_.caixa(xc, y, wChave, 14);
    // The 4 mm left free on either side give the white margin that Code 128 readers need.
    codigoBarras(p_, n_.chave, QRectF(xc + 4, y + 1.5, wChave - 8, 11));
    p_.campo(xc, y + 14, wChave, 7, QStringLiteral("CHAVE DE ACESSO"), chaveFormatada(n_.chave),
             Qt::AlignHCenter, 7.5, true);
    p_.caixa(xc, y + 21, wChave, 11);
    p_.texto(QRectF(xc + 1, y + 22, wChave - 2, 4),
             QStringLiteral("Consulta de autenticidade no portal nacional da NF-e"), 7, false,
             Qt::AlignCenter);
    p_.texto(QRectF(xc + 1, y + 26, wChave - 2, 4),
             QStringLiteral("www.nfe.fazenda.gov.br/portal ou no site da Sefaz Autorizadora"), 7,
             false, Qt::AlignCenter);

    // Nature of the operation and protocol; registrations.
    double yl = y + h;
    QString protocolo, rotuloProt = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
    // A protocol prints its number with local date and time, and a denied note changes just the
    // caption. Without a number the field states the contingency instead.
    if (!n_.nProt.isEmpty()) {
      protocolo = n_.nProt + " - " + data(n_.dhRecbto) + " " + hora(n_.dhRecbto);
      if (denegada(n_.cStatProt)) rotuloProt = QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO");
    } else {
      protocolo = QStringLiteral("EMITIDA EM CONTINGÊNCIA");
    }
    p_.campo(kX0, yl, wEmit + wDanfe, kLinha, QStringLiteral("NATUREZA DA OPERAÇÃO"), n_.natOp);
    p_.campo(xc, yl, wChave, kLinha, rotuloProt, protocolo, Qt::AlignHCenter, 7.5, true);
    yl += kLinha;
    const double w3 = kW / 3;
    p_.campo(kX0, yl, w3, kLinha, QStringLiteral("INSCRIÇÃO ESTADUAL"), n_.emitIE);
    p_.campo(kX0 + w3, yl, w3, kLinha, QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBST. TRIBUT."),
             n_.emitIEST);
    p_.campo(kX0 + 2 * w3, yl, w3, kLinha, QStringLiteral("CNPJ / CPF"), cnpjCpf(n_.emitCNPJ));
  }

  // Takes 24.5 mm, heading and three rows. The last 25 mm of each row form one column for issue
  // date, exit date and exit time.
  double destinatario(double y) {
    p_.titulo(y, QStringLiteral("DESTINATÁRIO / REMETENTE"));
    y += kTitulo;
    const double wData = 25, wDoc = 40;
    const double wNome = kW - wData - wDoc;
    p_.campo(kX0, y, wNome, kLinha, QStringLiteral("NOME / RAZÃO SOCIAL"), n_.destNome);
    p_.campo(kX0 + wNome, y, wDoc, kLinha, QStringLiteral("CNPJ / CPF"), cnpjCpf(n_.destDoc),
             Qt::AlignHCenter);
    p_.campo(kX0 + wNome + wDoc, y, wData, kLinha, QStringLiteral("DATA DA EMISSÃO"),
             data(n_.dhEmi), Qt::AlignHCenter);
    y += kLinha;
    const double wCep = 22, wBairro = 45, wEnd = kW - wData - wCep - wBairro;
    p_.campo(kX0, y, wEnd, kLinha, QStringLiteral("ENDEREÇO"), n_.destEnder);
    p_.campo(kX0 + wEnd, y, wBairro, kLinha, QStringLiteral("BAIRRO / DISTRITO"), n_.destBairro);
    p_.campo(kX0 + wEnd + wBairro, y, wCep, kLinha, QStringLiteral("CEP"), cep(n_.destCEP),
             Qt::AlignHCenter);
    p_.campo(kX0 + kW - wData, y, wData, kLinha, QStringLiteral("DATA DA SAÍDA/ENTRADA"),
             data(n_.dhSaiEnt), Qt::AlignHCenter);
    y += kLinha;
    const double wFone = 30, wUF = 10, wIE = 40, wMun = kW - wData - wFone - wUF - wIE;
    double x = kX0;
    p_.campo(x, y, wMun, kLinha, QStringLiteral("MUNICÍPIO"), n_.destMun);
    // Each call moves x past the previous field before drawing, so the order of these lines is the
    // order on paper and each step adds the width of the field before it.
    p_.campo(x += wMun, y, wFone, kLinha, QStringLiteral("FONE / FAX"), fone(n_.destFone));
    p_.campo(x += wFone, y, wUF, kLinha, QStringLiteral("UF"), n_.destUF, Qt::AlignHCenter);
    p_.campo(x += wUF, y, wIE, kLinha, QStringLiteral("INSCRIÇÃO ESTADUAL"), n_.destIE);
    p_.campo(x += wIE, y, wData, kLinha, QStringLiteral("HORA DA SAÍDA/ENTRADA"),
             hora(n_.dhSaiEnt), Qt::AlignHCenter);
    return y + kLinha;
  }

  double fatura(double y) {
    // Returns y untouched, so the block takes no height; inicioItensPrimeira() makes the same
    // test.
    if (!temFatura()) return y;
    p_.titulo(y, QStringLiteral("FATURA / DUPLICATAS"));
    y += kTitulo;
    const int linhas = linhasFatura();
    p_.caixa(kX0, y, kW, linhas * 8.0);
    if (n_.dups.empty()) {
      p_.texto(QRectF(kX0 + 1, y + 0.5, kW - 2, 7),
               QStringLiteral("FATURA %1   VALOR ORIGINAL: R$ %2   VALOR LÍQUIDO: R$ %3")
                   .arg(n_.nFat, valorBrasil(n_.vOrigFat), valorBrasil(n_.vLiqFat)),
               7, false);
      return y + 8;
    }
    const double w = kW / 8;
    for (size_t i = 0; i < n_.dups.size(); ++i) {
      // Fills row by row: index 9 falls in column 1 of row 1, at x 30 and 8 mm further down.
      const double x = kX0 + (i % 8) * w, yy = y + (i / 8) * 8.0;
      const Duplicata& d = n_.dups[i];
      p_.caixa(x, yy, w, 8);
      const QStringList rot = {QStringLiteral("Núm."), QStringLiteral("Venc."),
                               QStringLiteral("Valor")};
      const QStringList val = {d.nDup, data(d.dVenc), valorBrasil(d.vDup)};
      for (int l = 0; l < 3; ++l) {
        p_.texto(QRectF(x + 0.7, yy + 0.4 + l * 2.4, 8, 2.4), rot[l], 5.5, false);
        p_.texto(QRectF(x + 7, yy + 0.4 + l * 2.4, w - 7.7, 2.4), val[l], 6, true,
                 Qt::AlignRight | Qt::AlignVCenter);
      }
    }
    return y + linhas * 8.0;
  }

  // Labels and values are parallel lists of nine joined by index, so an entry added to one has to
  // be added to the other at the same position, and the nine-way split changed with it.
  double impostos(double y) {
    p_.titulo(y, QStringLiteral("CÁLCULO DO IMPOSTO"));
    y += kTitulo;
    const QStringList r1 = {"BASE DE CÁLC. DO ICMS", "VALOR DO ICMS", "BASE DE CÁLC. ICMS S.T.",
                            "VALOR DO ICMS SUBST.", "V. IMP. IMPORTAÇÃO", "V. ICMS UF REMET.",
                            "V. FCP UF DEST.", "V. PIS", "V. TOTAL PRODUTOS"};
    const QStringList v1 = {n_.vBC,  n_.vICMS,        n_.vBCST,       n_.vST,  n_.vII,
                            n_.vICMSUFRemet, n_.vFCPUFDest, n_.vPIS, n_.vProd};
    const QStringList r2 = {"VALOR DO FRETE",   "VALOR DO SEGURO", "DESCONTO",
                            "OUTRAS DESPESAS",  "VALOR TOTAL IPI", "V. ICMS UF DEST.",
                            "V. TOT. TRIB.",    "V. COFINS",       "V. TOTAL DA NOTA"};
    const QStringList v2 = {n_.vFrete, n_.vSeg,        n_.vDesc,     n_.vOutro, n_.vIPI,
                            n_.vICMSUFDest, n_.vTotTrib, n_.vCOFINS, n_.vNF};
    const double w = kW / 9;
    for (int i = 0; i < 9; ++i) {
      // An absent total is printed as zero; in the item table, by contrast, the missing text is
      // passed on as it is. The total of the note, last in the second row, is set in bold.
      p_.campo(kX0 + i * w, y, w, kLinha, r1[i], valorBrasil(v1[i].isEmpty() ? "0" : v1[i]),
               Qt::AlignRight);
      p_.campo(kX0 + i * w, y + kLinha, w, kLinha, r2[i], valorBrasil(v2[i].isEmpty() ? "0" : v2[i]),
               Qt::AlignRight, 7.5, i == 8);
    }
    return y + 2 * kLinha;
  }

  // Always drawn in full, 24.5 mm high, even when the note names no carrier, because the position
  // of the items counts on it.
  double transporte(double y) {
    p_.titulo(y, QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"));
    y += kTitulo;
    const double wFrete = 28, wAntt = 20, wPlaca = 20, wUF = 10, wDoc = 32;
    const double wNome = kW - wFrete - wAntt - wPlaca - wUF - wDoc;
    double x = kX0;
    p_.campo(x, y, wNome, kLinha, QStringLiteral("NOME / RAZÃO SOCIAL"), n_.transpNome);
    p_.campo(x += wNome, y, wFrete, kLinha, QStringLiteral("FRETE POR CONTA"),
             modalidadeFrete(n_.modFrete));
    p_.campo(x += wFrete, y, wAntt, kLinha, QStringLiteral("CÓDIGO ANTT"), n_.rntc);
    p_.campo(x += wAntt, y, wPlaca, kLinha, QStringLiteral("PLACA DO VEÍCULO"), n_.placa);
    p_.campo(x += wPlaca, y, wUF, kLinha, QStringLiteral("UF"), n_.placaUF, Qt::AlignHCenter);
    p_.campo(x += wUF, y, wDoc, kLinha, QStringLiteral("CNPJ / CPF"), cnpjCpf(n_.transpDoc));
    y += kLinha;
    const double wMun = 50, wIE = 32, wEnd = kW - wMun - wUF - wIE;
    x = kX0;
    p_.campo(x, y, wEnd, kLinha, QStringLiteral("ENDEREÇO"), n_.transpEnder);
    p_.campo(x += wEnd, y, wMun, kLinha, QStringLiteral("MUNICÍPIO"), n_.transpMun);
    p_.campo(x += wMun, y, wUF, kLinha, QStringLiteral("UF"), n_.transpUF, Qt::AlignHCenter);
    p_.campo(x += wUF, y, wIE, kLinha, QStringLiteral("INSCRIÇÃO ESTADUAL"), n_.transpIE);
    y += kLinha;
    const double w6 = kW / 6;
    const QStringList r = {"QUANTIDADE", "ESPÉCIE", "MARCA", "NUMERAÇÃO", "PESO BRUTO",
                           "PESO LÍQUIDO"};
    // Weights keep the three decimals they were summed with; the quantity is already a whole
    // number.
    const QStringList v = {n_.qVol, n_.esp, n_.marca, n_.nVol, valorBrasil(n_.pesoB, 3),
                           valorBrasil(n_.pesoL, 3)};
    for (int i = 0; i < 6; ++i)
      p_.campo(kX0 + i * w6, y, w6, kLinha, r[i], v[i], i >= 4 ? Qt::AlignRight : Qt::AlignLeft);
    return y + kLinha;
  }

  // The items of sheet `f` from `y`; the frame reaches `ate` (mm) when given, else
  // the last row. Returns the bottom of the table.
  double tabela(double y, const Folha& f, double ate) {
    p_.titulo(y, QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS"));
    y += kTitulo;
    const auto& cols = colunas();
    double x = kX0;
    for (const Coluna& c : cols) {
      p_.caixa(x, y, c.largura, kCabTabela);
      p_.p().setFont(fonteDocumento(4.8, false));
      p_.p().drawText(p_.r(x + 0.3, y, c.largura - 0.6, kCabTabela),
                      Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8(c.titulo));
      x += c.largura;
    }
    // The 0.4 mm under the captions is the same gap that paginar() takes off for the first sheet.
    double yl = y + kCabTabela + 0.4;
    for (int i = f.primeiroItem; i < f.primeiroItem + f.itens; ++i) {
      const Item& it = n_.itens[i];
      const LinhasItem& l = linhas_[i];
      // One entry per column, in the order of colunas(). The first two stay empty because code and
      // description are drawn from their wrapped lines.
      const QStringList v = {QString(), QString(), it.ncm, it.cst, it.cfop, it.uCom,
                             decimal(it.qCom), decimal(it.vUnCom), valorBrasil(it.vProd),
                             valorBrasil(it.vBC), valorBrasil(it.vICMS), valorBrasil(it.vIPI),
                             percentual(it.pICMS), percentual(it.pIPI)};
      x = kX0;
      for (size_t c = 0; c < cols.size(); ++c) {
        if (c == 0) p_.multilinha(x + 0.5, yl, cols[c].largura - 1, l.codigo, 6, kLinhaItem);
        else if (c == 1) p_.multilinha(x + 0.5, yl, cols[c].largura - 1, l.descricao, 6, kLinhaItem);
        else
          p_.texto(QRectF(x + 0.4, yl, cols[c].largura - 0.8, kLinhaItem), v[c], 6, false,
                   cols[c].alinhamento | Qt::AlignVCenter);
        x += cols[c].largura;
      }
      yl += l.altura();
      // The separator goes between items, not after the last, and runs 0.4 mm above the next row,
      // inside the spare space of altura().
      if (i + 1 < f.primeiroItem + f.itens) {
        p_.p().setPen(QPen(Qt::gray, 0.1 * p_.k(), Qt::DotLine));
        p_.p().drawLine(p_.r(kX0, yl - 0.4, 0, 0).topLeft(), p_.r(kX0 + kW, yl - 0.4, 0, 0).topLeft());
      }
    }
    // A given limit wins over the last row, so on the first sheet the frame ends at 262 mm. The
    // lower bound keeps the frame from having a negative height.
    const double fim = std::max(ate > 0 ? ate : yl, y + kCabTabela);
    // The frames come last, when the bottom is known, and run through all the rows as one box per
    // column.
    x = kX0;
    for (const Coluna& c : cols) {
      p_.caixa(x, y + kCabTabela, c.largura, fim - y - kCabTabela);
      x += c.largura;
    }
    return fim;
  }

  // altura includes the heading, and h is what is left for the box. The tax authority's box beside
  // it takes the remaining 60 mm at the same height and stays blank.
  void adicionais(double y, double altura, const Folha& f, bool continuacao) {
    p_.titulo(y, continuacao ? QStringLiteral("DADOS ADICIONAIS (CONTINUAÇÃO)")
                             : QStringLiteral("DADOS ADICIONAIS"));
    y += kTitulo;
    const double h = altura - kTitulo;
    const double wInfo = larguraInfo();
    p_.caixa(kX0, y, wInfo, h);
    p_.texto(QRectF(kX0 + 0.7, y + 0.2, wInfo - 1.4, 2.4), QStringLiteral("INFORMAÇÕES COMPLEMENTARES"),
             5, false, Qt::AlignLeft | Qt::AlignTop);
    p_.multilinha(kX0 + 0.7, y + 2.7, wInfo - 1.4, info_.mid(f.primeiraInfo, f.infos), 6,
                  kLinhaInfo);
    const bool continua = f.primeiraInfo + f.infos < info_.size();
    if (continua)
      p_.texto(QRectF(kX0 + 0.7, y + h - 2.8, wInfo - 1.4, 2.6),
               QStringLiteral("(continua na folha seguinte)"), 5.5, true,
               Qt::AlignRight | Qt::AlignVCenter);
    p_.campo(kX0 + wInfo, y, kW - wInfo, h, QStringLiteral("RESERVADO AO FISCO"), {});
  }

  // Moves the origin to the centre of the page and turns it, so the rectangle is given around
  // zero; it is two pages wide to keep long words whole. The pen is about 18 % opaque, which
  // leaves the text underneath readable. Without save and restore the rotation would apply to
  // everything painted afterwards.
  void marcaDagua(const QString& s) {
    QPainter& p = p_.p();
    p.save();
    const QRectF pagina = p_.r(0, 0, kLargura, kAltura);
    p.translate(pagina.center());
    p.rotate(-35);
    QFont f = fonteDocumento(48, true);
    p.setFont(f);
    p.setPen(QColor(0, 0, 0, 45));
    p.drawText(QRectF(-pagina.width(), -pagina.height() / 8, 2 * pagina.width(), pagina.height() / 4),
               Qt::AlignCenter, s);
    p.restore();
  }

  Pintor& p_;
  const Nota& n_;
  const QImage& logo_;
  // Parallel to n_.itens: entry i holds the wrapped texts of item i, and the ranges in folhas_
  // index both.
  std::vector<LinhasItem> linhas_;
  QStringList info_;
  std::vector<Folha> folhas_;
};

}  // namespace

int paintDanfe(const std::string& xml, QPagedPaintDevice& device, const DanfeOptions& o) {
  exigeAplicacaoGrafica("DANFE");
  // Read before the painter starts, so a refused document throws before anything has reached the
  // device.
  const std::vector<Nota> notas = lerNotas(xml);
  QImage logo;
  if (!o.logotipo.empty()) logo.load(QString::fromStdString(o.logotipo));  // none: no logo

  // One painter serves the whole batch; the notes follow each other on the same device.
  QPainter painter;
  iniciarPaginaA4("DANFE", device, painter);
  // Without smoothing, bars and thin rules have hard edges instead of grey ones.
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Dots per millimetre: 600 dpi give 600 / 25.4, about 23.6. The horizontal resolution is used
  // for both directions.
  Pintor pintor(painter, device.logicalDpiX() / 25.4);
  int total = 0;
  for (const Nota& n : notas) {
    Danfe d(pintor, n, logo);
    d.paginar();
    // total counts across notes, so a new page is asked for before every sheet except the first of
    // the job. Each note thus starts on its own sheet, while "FOLHA 1/2" counts within the note.
    for (int f = 0; f < d.folhas(); ++f) d.pintar(f, device, total++ > 0);
  }
  // A device may fail as late as when the last data is written; throwing here keeps the caller
  // from taking an incomplete print for a finished one.
  if (!painter.end()) throw FiscalError("DANFE: falha ao concluir a impressão");
  return total;
}

// Uses the same paintDanfe() as printing, so refusals and layout rules are identical. Text is
// measured anew for each device, however, so line breaks may differ slightly between file and
// paper.
void exportDanfePdf(const std::string& xml, const std::string& pdfFile, const DanfeOptions& o) {
  gravarPdfDocumento("DANFE", pdfFile, 600, [&](QPagedPaintDevice& pdf) { paintDanfe(xml, pdf, o); });
}

void printDanfe(const std::string& xml, const std::string& printerName, const DanfeOptions& o) {
  imprimirDocumento("DANFE", printerName, [&](QPagedPaintDevice& printer) { paintDanfe(xml, printer, o); });
}

}  // namespace fiscal
