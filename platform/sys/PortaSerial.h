#pragma once
// A serial port that hands over framed packets (the cheque reader's): the
// bytes between a start string and a stop string, delivered on the thread
// that owns the port (the user-interface thread) as Qt delivers readyRead.
// The port is Qt SerialPort's; this layer keeps the settings as the
// workstation parameters name them and splits the stream into packets.
#include <functional>
#include <memory>
#include <string>

class QSerialPort;

namespace sys {

// Splits a byte stream into the texts between start and stop. Bytes before
// a start are dropped; a packet may arrive in any number of pieces.
class DivisorPacotes {
public:
  DivisorPacotes(std::string inicio, std::string fim) : inicio_(std::move(inicio)), fim_(std::move(fim)) {}
  // Feeds bytes; calls pacote for each complete packet, in order.
  void Alimenta(const std::string& bytes, const std::function<void(const std::string&)>& pacote);
  void Limpa() { buffer_.clear(); }

private:
  std::string inicio_, fim_, buffer_;
};

struct ConfiguracaoPorta {
  std::string porta = "COM2";
  int velocidade = 2400;
  int bitsDados = 7;
  enum class Paridade { Nenhuma, Par, Impar, Marca, Espaco } paridade = Paridade::Nenhuma;
  enum class Parada { Um, UmEMeio, Dois } parada = Parada::Um;
  enum class Fluxo { Nenhum, Hardware, Software } fluxo = Fluxo::Nenhum;
};

// The reader's settings from the parameter values: rates 2400, 4800, 9600,
// 14400, 19200 and 38400 and data bits 5 to 8 are taken, other values keep
// the current setting; stop bits 1, 1.5, else 2; parity "Nenhum", "Par",
// "Ímpar", "Marca", else space; flow "Nenhum", "Hardware", "Software", else
// kept.
void AplicaParametros(ConfiguracaoPorta& c, const std::string& porta, double velocidade, double bitsDados,
                      double bitsParada, const std::string& paridade, const std::string& fluxo);

class PortaSerial {
public:
  PortaSerial();
  ~PortaSerial();
  PortaSerial(const PortaSerial&) = delete;
  PortaSerial& operator=(const PortaSerial&) = delete;

  ConfiguracaoPorta Configuracao;
  // The packet markers (the cheque reader: STX "<" and ":" ETX).
  void DefinePacote(const std::string& inicio, const std::string& fim);
  // Opens with the configuration; raises std::runtime_error naming the port
  // and Qt's reason when it cannot.
  void Abre();
  void Fecha();
  bool Aberta() const;
  // Called with each packet's text; and when the port opens or closes.
  std::function<void(const std::string&)> OnPacote;
  std::function<void(bool aberta)> OnEstado;

private:
  std::unique_ptr<QSerialPort> porta_;
  DivisorPacotes divisor_{"\x02<", ":\x03"};
};

}  // namespace sys
